// The training scenes as authored: they fly, every control works, the
// targets count, and the trainer keeps the components' own tuning.
#include "content/scenes/flight_training.h"

#include <gtest/gtest.h>

#include "game/core/general_settings.h"
#include "game/hud/radar_control.h"
#include "game/mission/score_manager.h"
#include "game/player/camera_control.h"
#include "game/player/flying_control.h"
#include "game/player/player_spawner.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

namespace sortie {
namespace {

// Loads one of two training scenes into a fresh world, steps it so that the spawner brings the
// aircraft, then drives it through named controls and reads the outcome back from static instances
// and flags. The bool parameter picks the scene, false for the plain one and true for the homing
// one. Load must come first and a step must follow before the aircraft helpers are used, since
// they dereference the spawner's static transform unchecked. The last test does without the
// fixture and compares the plain scene's tuning with freshly made components.
class Flight_Training_Test : public testing::TestWithParam<bool> {
 protected:
  void Load(bool homing) {
    world.Load(homing ? content::Build_Flight_Training_Homing : content::Build_Flight_Training,
               homing ? "Flight_Training_Homing" : "Flight_Training");
  }
  Transform& Aircraft() { return *Player_Spawner_CS::Player_Transform; }
  Player_Flying_Control_CS& Flight() { return *Aircraft().gameObject().Get_Component<Player_Flying_Control_CS>(); }

  test::Test_World world;
};

TEST_P(Flight_Training_Test, Flies_Boosts_Fires_And_Switches_Views_Without_An_Error) {
  Load(GetParam());
  world.Step();
  EXPECT_EQ(Radar_Control_CS::Instance->Radar_Prop_Dic.size(), 7u) << "four drones, two guns, one warship";
  // Held by value, so it stays at the starting point while the aircraft flies on.
  const Vec3 start = Aircraft().Position();
  world.Set_Stick(0.6f, -0.4f);
  world.Press("boost");
  world.Press("fire");
  world.Advance_Seconds(1);
  // Read while boost, fire and the stick are still held; the releases below come after these
  // checks on purpose.
  EXPECT_GT(Flight().Current_Speed(), 50);
  EXPECT_EQ(Score_Manager_CS::Instance->Current_Score_Data().shotCount, 1) << "one salvo in the first second";
  world.Release_Stick();
  world.Release("boost");
  world.Release("fire");
  world.Press("view");
  world.Press("zoom");
  world.Advance_Seconds(1);
  EXPECT_TRUE(Player_Camera_Control_CS::Instance->Is_FPV());
  EXPECT_NEAR(Player_Camera_Control_CS::Instance->Main_Camera()->fieldOfView, 20, 0.1f);
  // Straight-line distance over both seconds, one boosted and one not, so turning shortens it; 80
  // asks for about 40 units a second.
  EXPECT_GT(glm::distance(Aircraft().Position(), start), 80);
  EXPECT_TRUE(world.Error_Lines().empty());
}

TEST_P(Flight_Training_Test, Every_Control_Of_The_HUD_Sets_Its_Flag) {
  Load(GetParam());
  world.Step();
  // Pointers to the static flags, so the loop reads each flag as it is after a press, not a copy
  // taken here.
  const std::pair<const char*, bool*> controls[] = {
      {"fire", &General_Settings_CS::IsFireButtonPressing}, {"boost", &General_Settings_CS::IsBoostButtonPressing},
      {"zoom", &General_Settings_CS::IsZoomButtonPressing}, {"view", &General_Settings_CS::IsViewButtonPressing},
      {"stick", &General_Settings_CS::IsJoystickTouching}};
  // No frame runs between a press and its check, so the flag has to change within Press and
  // Release themselves.
  for (auto [control, flag] : controls) {
    world.Press(control);
    EXPECT_TRUE(*flag) << control;
    world.Release(control);
    EXPECT_FALSE(*flag) << control;
  }
}

TEST_P(Flight_Training_Test, The_Cockpit_Light_Shows_The_Cockpit_View) {
  Load(GetParam());
  world.Step();
  Image* light = world.scene().Find("Cockpit_View_Indicator")->Get_Component<Image>();
  EXPECT_FALSE(light->Is_Enabled());
  world.Press("view");
  // Unlike the flags, the light is read only after a frame has run.
  world.Step();
  EXPECT_TRUE(light->Is_Enabled());
}

INSTANTIATE_TEST_SUITE_P(Guns, Flight_Training_Test, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "homing" : "plain"); });

// What a player feels in the plain trainer is the components' own tuning.
TEST(Flight_Training_Trainer, Keeps_The_Default_Of_Every_Flight_And_Camera_Setting) {
  test::Test_World world;
  world.Load(content::Build_Flight_Training, "Flight_Training");
  world.Step();  // the spawner brings the aircraft
  // Fresh components beside the scene's, for their defaults; gone before they start.
  Game_Object& scratch = world.scene().Create_Object("Defaults");
  const auto& defaults = scratch.Add_Component<Player_Flying_Control_CS>();
  const auto& flight = *Player_Spawner_CS::Player_Transform->gameObject().Get_Component<Player_Flying_Control_CS>();
  // Member pointers let one loop read the same field from both objects. The comparison is exact,
  // and a setting left out of this list is not compared.
  for (float Player_Flying_Control_CS::*setting :
       {&Player_Flying_Control_CS::joystickThreshold, &Player_Flying_Control_CS::standardSpeed,
        &Player_Flying_Control_CS::boostSpeed, &Player_Flying_Control_CS::boostCostRate,
        &Player_Flying_Control_CS::boostRecoverRate, &Player_Flying_Control_CS::accelerationRate,
        &Player_Flying_Control_CS::pitchSpeed, &Player_Flying_Control_CS::rollSpeed,
        &Player_Flying_Control_CS::yawSpeed, &Player_Flying_Control_CS::returnRollSpeed,
        &Player_Flying_Control_CS::standardAudioPitch, &Player_Flying_Control_CS::boostAudioPitch,
        &Player_Flying_Control_CS::bulletSpeed})
    EXPECT_EQ(flight.*setting, defaults.*setting);
  // Links to other objects have no default worth comparing, so they are only checked for being
  // set.
  EXPECT_TRUE(flight.cameraChaseTarget && flight.cameraLookTarget && flight.cameraFPVTarget);
  EXPECT_TRUE(flight.boostParticleSystem && flight.engineAudioSource);

  // Bound before a second camera control is added below, so this stays the scene's own rig
  // whatever Instance names afterwards.
  const auto& rig = *Player_Camera_Control_CS::Instance;
  const auto& rigDefaults = scratch.Add_Component<Player_Camera_Control_CS>();
  for (float Player_Camera_Control_CS::*setting :
       {&Player_Camera_Control_CS::chaseTime, &Player_Camera_Control_CS::rollTime, &Player_Camera_Control_CS::zoomFOV})
    EXPECT_EQ(rig.*setting, rigDefaults.*setting);
  world.scene().Destroy(scratch);
}

}  // namespace
}  // namespace sortie
