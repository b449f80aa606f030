#include "game/hud/radar_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemy/npc_id.h"
#include "game/hud/locked_marker_control.h"
#include "game/mission/score_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "support/flight_scene.h"
#include "support/test_world.h"

namespace sortie {
namespace {

class Radar_Test : public testing::Test {
 protected:
  void Load(std::function<void(Scene&)> units) {
    test::Flight_Scene_Options o;
    o.withAircraft = false;
    o.extra = std::move(units);
    world.Load([this, o](Scene& s) { test::Build_Flight_Scene(s, o, fs); });
    world.Step();
  }
  // The registry's enumeration, by unit name.
  std::string Order() {
    std::string out;
    fs.radar->Radar_Prop_Dic.For_Each([&](const Ref<Transform>& unit, const Radar_Prop&) {
      out += (out.empty() ? "" : " ") + unit->gameObject().name;
    });
    return out;
  }
  NPC_ID_CS& Unit(const std::string& name) { return *world.scene().Find(name)->Get_Component<NPC_ID_CS>(); }

  test::Test_World world;
  test::Flight_Scene fs;
};

TEST_F(Radar_Test, Units_Register_In_Their_First_Frame_And_Are_Counted) {
  Load([](Scene& s) {
    for (const char* name : {"A", "B", "C"}) test::Add_Target(s, name, Vec3(0, 0, 100), 0);
  });
  EXPECT_EQ(Order(), "A B C");
  EXPECT_EQ(fs.score->Enemy_Count(), 3);
}

// Removed B then C: the next unit takes C's place, the one after takes B's.
TEST_F(Radar_Test, A_Unit_Added_After_Removals_Takes_The_Place_Of_The_Last_Removed) {
  Load([](Scene& s) {
    for (const char* name : {"A", "B", "C", "D"}) test::Add_Target(s, name, Vec3(0, 0, 100), 1);
  });
  Broadcast_Destroyed_Linkage(Unit("B").gameObject());
  Broadcast_Ship_Destroyed(Unit("C").gameObject());
  EXPECT_EQ(Order(), "A D");
  test::Add_Target(world.scene(), "E", Vec3(0), 2);
  test::Add_Target(world.scene(), "F", Vec3(0), 3);
  world.Step();
  EXPECT_EQ(Order(), "A F E D");
}

TEST_F(Radar_Test, A_Unit_Leaves_With_Its_Symbol_And_Marker_Exactly_Once) {
  Load([](Scene& s) { test::Add_Target(s, "Ship", Vec3(0, 0, 100), 2); });
  const Radar_Prop prop = *fs.radar->Radar_Prop_Dic.Find(Unit("Ship").transform());
  Broadcast_Ship_Destroyed(Unit("Ship").gameObject());
  Broadcast_Destroyed_Linkage(Unit("Ship").gameObject());  // a second message is ignored
  world.Step();
  EXPECT_TRUE(fs.radar->Radar_Prop_Dic.empty());
  EXPECT_FALSE(prop.symbolRectTransform);
  EXPECT_FALSE(prop.markerTransform);
}

TEST_F(Radar_Test, Type_Codes_Outside_0_To_3_Register_Nothing) {
  Load([](Scene& s) {
    test::Add_Target(s, "Odd", Vec3(0), 4);
    test::Add_Target(s, "Negative", Vec3(0), -1);
    test::Add_Target(s, "Ace", Vec3(0), 3);
  });
  EXPECT_EQ(Order(), "Ace");
}

TEST_F(Radar_Test, The_Lock_Marker_Shows_Only_While_A_Live_Target_Is_Given) {
  Load([](Scene& s) { test::Add_Target(s, "Target", Vec3(0, 0, 100), 0); });
  EXPECT_FALSE(fs.markerImage->Is_Enabled()) << "hidden at start";
  Locked_Marker_Control_CS& marker = *Locked_Marker_Control_CS::Instance;
  marker.Set_Target(Unit("Target").transform());
  EXPECT_TRUE(fs.markerImage->Is_Enabled());
  world.Step();
  const Vec3 screen = fs.camera->World_To_Screen_Point(Vec3(0, 0, 100));
  EXPECT_LT(glm::distance(fs.markerImage->transform().Position(), Vec3(screen.x, screen.y, 0)), 1e-3f);
  marker.Set_Target(nullptr);
  EXPECT_FALSE(fs.markerImage->Is_Enabled());

  marker.Set_Target(Unit("Target").transform());
  world.scene().Destroy(Unit("Target").gameObject());
  world.Step();
  marker.Set_Target(marker.Locked_Target());  // a destroyed target counts as none
  EXPECT_FALSE(fs.markerImage->Is_Enabled());
}

}  // namespace
}  // namespace sortie
