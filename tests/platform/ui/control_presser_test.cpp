// The one way keys, pads, scripts and tests work the on-screen controls:
// who holds a control, when it lets go, and what a click can reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/control_presser.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/pointer_trigger.h"
#include "support/test_world.h"
#include "ui_builders.h"

namespace sortie::test {
namespace {

using Lines = std::vector<std::string>;

constexpr int kKey = -1000;
constexpr int kPad = -1001;
constexpr int kScript = Control_Presser::kNo_Source;

class Control_Presser_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      Canvas& hud = Make_Canvas(s, "HUD");
      Game_Object& fireObject = Make_Image(s, "Fire_Button", hud.transform(), Vec2(700, 100), Vec2(100, 100)).gameObject();
      fire = Add_Trigger(fireObject, "fire");
      look = fireObject.Add_Component<Button>();  // drawn with the control, lit with it

      Game_Object& stickObject = Make_Image(s, "Stick", hud.transform(), Vec2(100, 100), Vec2(200, 200)).gameObject();
      stick = stickObject.Add_Component<On_Screen_Joystick>();
      stickTrigger = Add_Trigger(stickObject, "stick");

      Add_Button(s, "Shown_Button", hud.transform());
      Add_Button(s, "Locked_Button", hud.transform()).interactable = false;
      Game_Object& panel = s.Create_Object("Closed_Panel", &hud.transform());
      Add_Button(s, "Hidden_Button", panel.transform);
      panel.Set_Active(false);
    });
    world.Step();  // the interface takes input once it has started
  }

  Ref<Pointer_Trigger> Add_Trigger(Game_Object& o, const std::string& name) {
    Pointer_Trigger& t = o.Add_Component<Pointer_Trigger>();
    t.controlName = name;
    t.onPointerDown = [this, name] { events.push_back(name + " down"); };
    t.onPointerUp = [this, name] { events.push_back(name + " up"); };
    return t;
  }
  Button& Add_Button(Scene& s, const std::string& name, Transform& parent) {
    Button& b = Make_Image(s, name, parent, Vec2(0), Vec2(100, 40)).gameObject().Add_Component<Button>();
    b.onClick = [this, name] { events.push_back(name + " clicked"); };
    return b;
  }

  Lines events;  // outlives the world, whose unload still reports releases
  Test_World world;
  Ref<Pointer_Trigger> fire;
  Ref<Button> look;
  Ref<On_Screen_Joystick> stick;
  Ref<Pointer_Trigger> stickTrigger;
};

// Each step presses, releases or runs a frame, and says whether the
// control is down after it.
TEST_F(Control_Presser_Test, AControlIsHeldUntilItsLastHolderLetsGo) {
  enum class Op { Press, Release, Frame };
  struct Step {
    Op op;
    int source;
    bool downAfter;
  };
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"two sources hold it, and it lets go with the last",
       {{Op::Press, kKey, true}, {Op::Press, kPad, true}, {Op::Frame, 0, true},
        {Op::Release, kKey, true}, {Op::Release, kPad, false}}},
      {"a source let go in the frame of its press holds it over one frame",
       {{Op::Press, kKey, true}, {Op::Release, kKey, true}, {Op::Frame, 0, false}}},
      {"a source that never held it lets go of nothing",
       {{Op::Press, kKey, true}, {Op::Frame, 0, true}, {Op::Release, kPad, true}, {Op::Release, kKey, false}}},
      {"a release with no source lets go at once, in the press frame, whoever holds it",
       {{Op::Press, kKey, true}, {Op::Press, kPad, true}, {Op::Release, kScript, false}, {Op::Frame, 0, false}}},
      {"a press with no source lasts until released",
       {{Op::Press, kScript, true}, {Op::Frame, 0, true}, {Op::Frame, 0, true}, {Op::Release, kScript, false}}},
  };
  for (const auto& c : cases) {
    events.clear();
    for (const Step& step : c.steps) {
      switch (step.op) {
        case Op::Press:
          EXPECT_TRUE(Control_Presser::Press("fire", step.source)) << c.what;
          break;
        case Op::Release:
          EXPECT_TRUE(Control_Presser::Release("fire", step.source)) << c.what;
          break;
        case Op::Frame:
          world.Step();
          break;
      }
      EXPECT_EQ(fire->Is_Pressed(), step.downAfter) << c.what << ", step " << (&step - c.steps.data());
    }
    EXPECT_EQ(events, (Lines{"fire down", "fire up"})) << c.what;
    world.Step();
  }
  EXPECT_FALSE(Control_Presser::Press("flaps", kKey)) << "the scene has no such control";
  EXPECT_FALSE(Control_Presser::Release("flaps"));
}

// A key press shows on the button drawn with the control, as a finger's would.
TEST_F(Control_Presser_Test, TheOtherSelectablesOnTheControlLookPressedWithIt) {
  Control_Presser::Press("fire", kKey);
  Control_Presser::Press("fire", kPad);
  EXPECT_TRUE(look->Is_Pressed());
  world.Step();
  Control_Presser::Release("fire", kKey);
  EXPECT_TRUE(look->Is_Pressed()) << "the pad still holds it";
  Control_Presser::Release("fire", kPad);
  EXPECT_FALSE(look->Is_Pressed());
}

// A source holds the stick's control for as long as it moves the stick;
// without one the control follows the touch. Either way one press, one
// let-go, and the stick ends centred and untouched.
TEST_F(Control_Presser_Test, MovingTheStickHoldsItsControlOnce) {
  for (const int source : {kKey, kScript}) {
    events.clear();
    Control_Presser::Hold_Stick(*stick, Vec2(0.5f, -2.0f), source);
    EXPECT_TRUE(stick->Is_Touched());
    EXPECT_FLOAT_EQ(stick->Vertical(), -1.0f) << "clamped";
    world.Step();
    Control_Presser::Hold_Stick(*stick, Vec2(-0.25f, 0.0f), source);
    EXPECT_FLOAT_EQ(stick->Horizontal(), -0.25f);
    EXPECT_TRUE(stickTrigger->Is_Pressed());
    world.Step();
    Control_Presser::Let_Go_Stick(*stick, source);
    EXPECT_FALSE(stick->Is_Touched());
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
    EXPECT_FALSE(stickTrigger->Is_Pressed());
    EXPECT_EQ(events, (Lines{"stick down", "stick up"})) << source;
  }
}

// Only what a finger could press now: a click on anything else does
// nothing and says so.
TEST_F(Control_Presser_Test, AClickReachesOnlyAButtonThatIsShownAndTakesIt) {
  const struct {
    const char* name;
    bool clicked;
  } cases[] = {
      {"Shown_Button", true},
      {"Hidden_Button", false},  // on a panel switched off
      {"Locked_Button", false},  // not interactable
      {"Stick", false},          // not a button
      {"No_Such_Button", false},
  };
  for (const auto& c : cases) {
    events.clear();
    EXPECT_EQ(Control_Presser::Click(c.name), c.clicked) << c.name;
    EXPECT_EQ(events, c.clicked ? Lines{std::string(c.name) + " clicked"} : Lines{}) << c.name;
  }
}

}  // namespace
}  // namespace sortie::test
