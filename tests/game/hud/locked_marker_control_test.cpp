#include "game/hud/locked_marker_control.h"

#include <gtest/gtest.h>

#include "game/core/general_settings.h"
#include "game/core/messages.h"
#include "game/enemy/npc_id.h"
#include "game/player/camera_control.h"
#include "game/player/flying_control.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "support/flight_scene.h"
#include "support/test_world.h"

namespace sortie {
namespace {

// The aircraft holds still at (0, 100, 0) facing +z with the camera behind
// it, and one target ahead.
class Lock_Marker_Test : public testing::Test {
 protected:
  void Load(bool novice) {
    General_Settings_CS::Current_Option_Data.Novice_Mode = novice;
    test::Flight_Scene_Options o;
    o.configure = [](Player_Flying_Control_CS& f) { f.standardSpeed = 0; };
    o.extra = [](Scene& s) { test::Add_Target(s, "Target", Vec3(0, 100, 150), 0); };
    world.Load([this, o](Scene& s) { test::Build_Flight_Scene(s, o, fs); });
    world.Step();
    fs.rig->Set_Enabled(false);  // a still camera, so a test can project as the marker did
  }
  Transform& Target() { return world.scene().Find("Target")->transform; }
  Locked_Marker_Control_CS& Marker() { return *Locked_Marker_Control_CS::Instance; }
  bool Shown() { return fs.markerImage->Is_Enabled(); }
  // The marker sits on the target's screen point.
  void Expect_Over(Vec3 world) {
    const Vec3 screen = fs.camera->World_To_Screen_Point(world);
    EXPECT_LT(glm::distance(fs.markerImage->transform().Position(), Vec3(screen.x, screen.y, 0)), 1e-3f);
  }

  test::Test_World world;
  test::Flight_Scene fs;
};

TEST_F(Lock_Marker_Test, Shows_Only_While_A_Live_Target_Is_Given) {
  Load(false);
  EXPECT_FALSE(Shown()) << "hidden at start";
  Marker().Set_Target(Target());
  EXPECT_TRUE(Shown());
  world.Step();
  Expect_Over(Target().Position());
  Marker().Set_Target(nullptr);
  EXPECT_FALSE(Shown());

  Marker().Set_Target(Target());
  world.Step();
  const Vec3 placed = fs.markerImage->transform().Position();
  world.scene().Destroy(Target().gameObject());
  world.Step();
  EXPECT_TRUE(Shown()) << "a destroyed target leaves the marker until the next call";
  EXPECT_EQ(fs.markerImage->transform().Position(), placed);
  Marker().Set_Target(Marker().Locked_Target());  // a destroyed target counts as none
  EXPECT_FALSE(Shown());
}

// Behind the camera the projection comes out mirrored onto the screen.
TEST_F(Lock_Marker_Test, Hides_While_Its_Target_Is_Behind_The_Camera) {
  Load(false);
  Marker().Set_Target(Target());
  world.Step();
  ASSERT_TRUE(Shown());
  Target().Set_Position(Vec3(0, 100, -600));
  world.Step();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Marker().Locked_Target()) << "the lock itself is the flight control's to drop";
  Target().Set_Position(Vec3(30, 110, 200));
  world.Step();
  EXPECT_TRUE(Shown());
  Expect_Over(Vec3(30, 110, 200));
}

// The aim assist locks the target ahead; losing the aircraft must take the
// marker down with it, and nothing brings it back until a new aircraft locks.
TEST_F(Lock_Marker_Test, Losing_The_Aircraft_Clears_The_Lock) {
  Load(true);
  world.Step(2);
  ASSERT_TRUE(Shown());
  ASSERT_EQ(Marker().Locked_Target(), Ref<Transform>(Target()));
  fs.aircraft->gameObject().tag = "Finish";
  Broadcast_Destroyed_Linkage(fs.aircraft->gameObject());
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Marker().Locked_Target());
  world.Step(30);
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace sortie
