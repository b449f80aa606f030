// The HUD's screen marks in a real mission stage, where the HUD is built
// before the camera rig: each is placed with the camera as it stands at the
// end of the frame (the one the picture is drawn with), not a frame behind.
#include <gtest/gtest.h>

#include <cmath>

#include "content/player/aircraft_list.h"
#include "content/scenes/mission_stage.h"
#include "game/hud/locked_marker_control.h"
#include "game/hud/radar_control.h"
#include "game/hud/reticle_control.h"
#include "game/player/player_spawner.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "support/flight_scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

class Hud_After_Camera_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([](Scene& scene) {
      content::Mission_Stage_Settings stage;
      stage.aircraftList = content::Aircraft_List();
      stage.startPosition = Vec3(0, 400, 0);
      content::Build_Mission_Stage(scene, stage);
      Add_Target(scene, "Target", Vec3(60, 420, 250), 0);
    });
    world.Step(60);
    // Rolling and pulling: the rig swings round after the aircraft.
    world.Set_Stick(0.6f, 0.6f);
    world.Step(30);
  }

  // Pixels between a mark and where this frame's camera puts `at`.
  static float Off_By(const Transform& mark, Vec3 at) {
    const Vec3 screen = Camera::Main()->World_To_Screen_Point(at);
    EXPECT_GT(screen.z, 0) << "the point is behind the camera";
    return glm::distance(Vec2(mark.Position()), Vec2(screen));
  }

  Test_World world;
};

TEST_F(Hud_After_Camera_Test, Marks_Sit_On_This_Frames_Projection_While_The_Camera_Moves) {
  Transform& target = world.scene().Find("Target")->transform;
  Locked_Marker_Control_CS& lock = *Locked_Marker_Control_CS::Instance;
  lock.Set_Target(target);
  ASSERT_NE(Camera::Main(), nullptr);
  const Quat cameraBefore = Camera::Main()->transform().Rotation();
  world.Step();
  ASSERT_LT(std::abs(glm::dot(Camera::Main()->transform().Rotation(), cameraBefore)), 0.99999f)
      << "the camera must turn";

  ASSERT_TRUE(lock.Locked_Target());
  ASSERT_TRUE(lock.lockedMarkerImage);
  EXPECT_LT(Off_By(lock.lockedMarkerImage->transform(), target.Position()), 0.5f) << "lock marker";

  const Radar_Prop* prop = Radar_Control_CS::Instance->Radar_Prop_Dic.Find(target);
  ASSERT_NE(prop, nullptr);
  ASSERT_TRUE(prop->markerTransform);
  EXPECT_LT(Off_By(*prop->markerTransform, target.Position()), 0.5f) << "radar marker";

  const Reticle_Control_CS* reticle = world.scene().Find_Object_Of_Type<Reticle_Control_CS>();
  ASSERT_NE(reticle, nullptr);
  ASSERT_TRUE(reticle->Is_Shown());
  const Transform& aircraft = *Player_Spawner_CS::Player_Transform;
  const Vec3 aim = aircraft.Position() - aircraft.Up() + aircraft.Forward() * reticle->Current_Dist();
  EXPECT_LT(Off_By(reticle->reticleImage->transform(), aim), 0.5f) << "reticle";
}

}  // namespace
}  // namespace sortie::test
