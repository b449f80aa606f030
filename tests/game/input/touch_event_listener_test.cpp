/*
 * Presses the on-screen controls of a loaded flight scene and checks the static flags that say
 * which of them are held. The fixture builds a scene without an aircraft and steps it once, and
 * the tests then work the controls through the test world. The flags belong to a class and not to
 * a scene, so they can outlive the controls that set them. Counting the whole set shows a flag
 * raised by the wrong control or left up after an interruption.
 */
#include "game/input/touch_event_listener.h"

#include <gtest/gtest.h>

#include "game/core/general_settings.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "support/flight_scene.h"
#include "support/test_world.h"

namespace sortie {
namespace {

using Flags = General_Settings_CS;

struct Flag_Case {
  const char* control;
  bool* flag;
};

class Control_Flag_Test : public testing::TestWithParam<Flag_Case> {
 protected:
  // GoogleTest runs this before each test, and two tests call it again to put a fresh scene in
  // place of the old one.
  void SetUp() override {
    test::Flight_Scene_Options o;
    o.withAircraft = false;
    world.Load([this, o](Scene& s) { test::Build_Flight_Scene(s, o, fs); });
    world.Step();
  }
  static std::vector<bool*> All_Flags() {
    return {&Flags::IsFireButtonPressing, &Flags::IsBoostButtonPressing, &Flags::IsZoomButtonPressing,
            &Flags::IsViewButtonPressing, &Flags::IsJoystickTouching};
  }
  static int Flags_Set() {
    int n = 0;
    for (bool* f : All_Flags()) n += *f;
    return n;
  }
  test::Test_World world;
  test::Flight_Scene fs;
};

TEST_P(Control_Flag_Test, Each_Control_Holds_Only_Its_Own_Flag) {
  world.Press(GetParam().control);
  EXPECT_TRUE(*GetParam().flag);
  // With the control's own flag known to be true, a count of 1 means that no other flag went up.
  EXPECT_EQ(Flags_Set(), 1);
  world.Release(GetParam().control);
  EXPECT_FALSE(*GetParam().flag);
  EXPECT_EQ(Flags_Set(), 0);
}

INSTANTIATE_TEST_SUITE_P(Controls, Control_Flag_Test,
                         testing::Values(Flag_Case{"fire", &Flags::IsFireButtonPressing},
                                         Flag_Case{"boost", &Flags::IsBoostButtonPressing},
                                         Flag_Case{"zoom", &Flags::IsZoomButtonPressing},
                                         Flag_Case{"view", &Flags::IsViewButtonPressing},
                                         Flag_Case{"stick", &Flags::IsJoystickTouching}),
                         [](const auto& info) { return std::string(info.param.control); });

// TEST_F on this parameterised fixture runs the body once without a parameter, so GetParam must
// not be called here or in SetUp.
TEST_F(Control_Flag_Test, Fire_And_Boost_Together_Release_Apart) {
  world.Press("fire");
  world.Press("boost");
  EXPECT_TRUE(Flags::IsFireButtonPressing && Flags::IsBoostButtonPressing);
  world.Release("fire");
  EXPECT_FALSE(Flags::IsFireButtonPressing);
  EXPECT_TRUE(Flags::IsBoostButtonPressing);
}

TEST_F(Control_Flag_Test, A_Finger_Resting_On_The_Stick_Counts_As_Touching) {
  // The deflection is only about 0.036, the root of 0.02² + 0.03², so the flag has to follow the
  // contact and not how far the stick is pushed.
  world.Set_Stick(0.02f, 0.03f);
  EXPECT_TRUE(Flags::IsJoystickTouching);
  world.Release_Stick();
  EXPECT_FALSE(Flags::IsJoystickTouching);
}

// A finger still down when the sortie ends never sends its pointer-up; the
// next sortie must not fire or boost by itself.
TEST_F(Control_Flag_Test, Held_Controls_Are_Let_Go_When_The_Scene_Changes_The_Controls_Go_Off_Or_The_App_Pauses) {
  struct Case {
    const char* name;
    std::function<void()> interrupt;
  };
  const Case cases[] = {
      {"reload", [&] {
         Scene_Manager::Load_Scene(Scene_Manager::Active_Scene_Name());
         world.Step();
       }},
      {"controls_disabled", [&] { fs.listener->Set_Enabled(false); }},
      {"application_pause", [&] { Engine::Application_Pause(true); }},
  };
  for (const Case& c : cases) {
    // The controls_disabled round leaves its listener switched off, so each round needs a new
    // scene and a new fs.listener.
    SetUp();
    world.Press("fire");
    world.Press("boost");
    world.Press("zoom");
    world.Press("view");
    world.Set_Stick(0.5f, 0.5f);
    ASSERT_EQ(Flags_Set(), 5);
    c.interrupt();
    EXPECT_EQ(Flags_Set(), 0) << c.name;
  }
}

TEST_F(Control_Flag_Test, A_New_Mission_Scene_Starts_With_Every_Flag_Clear) {
  for (bool* f : All_Flags()) *f = true;  // left over by whatever came before
  SetUp();
  EXPECT_EQ(Flags_Set(), 0);
}

}  // namespace
}  // namespace sortie
