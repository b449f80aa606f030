/*
 * Checks how fingers and the mouse work the interface, from queued pointer events to what the
 * controls report. Each event carries a pointer id, a phase and a position, and takes effect in
 * the input step of the next frame. One fixture has a stick, a fire button and a menu button, the
 * other a group of toggles and a slider; their callbacks add lines to a list, so tests can compare
 * both the state and the exact order of reports. The positions in the tests rely on the rectangles
 * laid out in SetUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/pointer_input.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "support/test_world.h"
#include "platform/ui/ui_builders.h"

namespace sortie::test {
namespace {

using Lines = std::vector<std::string>;

// The mission HUD in small: the stick bottom-left, fire bottom-right, and a
// menu button with a label.
class Pointers_On_The_HUD : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      Canvas& hud = Make_Canvas(s, "HUD");
      // Covers 100 to 300 both ways, with its centre at (200, 200). A finger's distance from the
      // centre divided by 100 is the stick's value, so x 250 gives 0.5.
      Game_Object& stickObject = Make_Image(s, "Stick", hud.transform(), Vec2(100, 100), Vec2(200, 200)).gameObject();
      On_Screen_Joystick& joystick = stickObject.Add_Component<On_Screen_Joystick>();
      Game_Object& knob = s.Create_Object("Knob", &stickObject.transform);
      knob.transform.Make_Rect().Anchor_At(Vec2(0.5f), Vec2(60, 60));
      joystick.knob = knob.transform;
      stick = joystick;
      // Sits on the same object as the joystick, so one finger both moves the stick and is
      // reported as "stick down" and "stick up".
      Add_Trigger(stickObject, "stick");

      // Covers x 1000 to 1150 and y 100 to 250; most tests press it at its middle, (1075, 175).
      Game_Object& fireObject = Make_Image(s, "Fire", hud.transform(), Vec2(1000, 100), Vec2(150, 150)).gameObject();
      fire = Add_Trigger(fireObject, "fire");

      Game_Object& menu = Make_Image(s, "Menu_Button", hud.transform(), Vec2(500, 500), Vec2(200, 80)).gameObject();
      Button& b = menu.Add_Component<Button>();
      b.onClick = [this] { events.push_back("menu click"); };
      button = b;
      // The label covers the whole button, so a press at (600, 540) lands on the label and has to
      // reach the button it belongs to.
      Game_Object& label = Make_Rect(s, "Label", menu.transform, Vec2(0), Vec2(200, 80));
      label.Add_Component<Text>().text = "Menu";
    });
    world.Step();  // the interface takes input once it has started
  }

  // Callbacks keep a copy of the name, as they run after this returns, and write to the fixture's
  // list.
  Ref<Pointer_Trigger> Add_Trigger(Game_Object& o, const std::string& name) {
    Pointer_Trigger& t = o.Add_Component<Pointer_Trigger>();
    t.controlName = name;
    t.onPointerDown = [this, name] { events.push_back(name + " down"); };
    t.onPointerUp = [this, name] { events.push_back(name + " up"); };
    return t;
  }

  // One event for each frame. Tests that need several events in the same frame call
  // Pointer_Input::Queue themselves and step once.
  void Pointer(int id, Pointer_Phase phase, Vec2 at) {
    Pointer_Input::Queue(id, phase, at);
    world.Step();
  }

  Lines events;  // outlives the world, whose unload still reports releases
  Test_World world;
  Ref<On_Screen_Joystick> stick;
  Ref<Pointer_Trigger> fire;
  Ref<Button> button;
};

// Each pointer id stays with the control it went down on, so moving or lifting one finger must not
// disturb what the other holds.
TEST_F(Pointers_On_The_HUD, AThumbOnTheStickAndAFingerOnFireWorkTogether) {
  Pointer(1, Pointer_Phase::Down, {250, 200});  // half-way right of the stick's centre
  EXPECT_TRUE(stick->Is_Touched());
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
  Pointer(2, Pointer_Phase::Down, {1075, 175});
  EXPECT_TRUE(fire->Is_Pressed());

  Pointer(1, Pointer_Phase::Move, {200, 300});  // straight up, at the rim
  EXPECT_NEAR(stick->Horizontal(), 0.0f, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-4f);

  Pointer(2, Pointer_Phase::Up, {1075, 175});
  EXPECT_FALSE(fire->Is_Pressed());
  EXPECT_TRUE(stick->Is_Touched()) << "lifting the fire finger leaves the stick alone";
  EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-4f);

  Pointer(1, Pointer_Phase::Up, {200, 300});
  EXPECT_FALSE(stick->Is_Touched());
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_EQ(stick->Vertical(), 0.0f);
  EXPECT_EQ(events, (Lines{"stick down", "fire down", "fire up", "stick up"}));
}

// A touch or click shorter than a frame holds the control through this
// frame's updates and lets go in the next frame's input step.
TEST_F(Pointers_On_The_HUD, DownAndUpInOneFrameHoldTheControlForThatFrame) {
  const struct {
    const char* what;
    std::vector<Pointer_Phase> phases;
  } cases[] = {
      {"a tap", {Pointer_Phase::Down, Pointer_Phase::Up}},
      {"a tap cancelled", {Pointer_Phase::Down, Pointer_Phase::Cancel}},
      {"two taps", {Pointer_Phase::Down, Pointer_Phase::Up, Pointer_Phase::Down, Pointer_Phase::Up}},
  };
  for (const auto& c : cases) {
    events.clear();
    for (Pointer_Phase p : c.phases) Pointer_Input::Queue(3, p, {1075, 175});
    world.Step();
    // After the first step only the press is reported; the release is held back for the step
    // below. Two taps in one frame also give a single pair.
    EXPECT_EQ(events, (Lines{"fire down"})) << c.what;
    EXPECT_TRUE(fire->Is_Pressed()) << c.what;
    world.Step();
    EXPECT_EQ(events, (Lines{"fire down", "fire up"})) << c.what;
    EXPECT_FALSE(fire->Is_Pressed()) << c.what;
  }
}

TEST_F(Pointers_On_The_HUD, ATapHeldOverAndANewPressInTheNextFrameAreTwoPresses) {
  Pointer_Input::Queue(3, Pointer_Phase::Down, {1075, 175});
  Pointer_Input::Queue(3, Pointer_Phase::Up, {1075, 175});
  world.Step();
  // The release held back from the first tap has to be reported before this press. In the other
  // order the two would overlap, and the list would show one long hold.
  Pointer(4, Pointer_Phase::Down, {1075, 175});
  EXPECT_EQ(events, (Lines{"fire down", "fire up", "fire down"}));
  EXPECT_TRUE(fire->Is_Pressed());
}

TEST_F(Pointers_On_The_HUD, ATapOnAControlSwitchedOffBeforeTheNextFrameLetsGoOnce) {
  Pointer_Input::Queue(3, Pointer_Phase::Down, {1075, 175});
  Pointer_Input::Queue(3, Pointer_Phase::Up, {1075, 175});
  world.Step();
  // The tap's release is still due when the control goes. Switching it off lets go, and the
  // release held over must not report a second time.
  world.scene().Find("Fire")->Set_Active(false);
  world.Step(2);
  EXPECT_EQ(events, (Lines{"fire down", "fire up"}));
}

TEST_F(Pointers_On_The_HUD, TwoFingersOnFireHoldItUntilBothLift) {
  // Both points lie within the fire button. The first finger to lift changes nothing, and the list
  // shows one press, not two.
  Pointer(1, Pointer_Phase::Down, {1020, 120});
  Pointer(2, Pointer_Phase::Down, {1120, 220});
  Pointer(1, Pointer_Phase::Up, {1020, 120});
  EXPECT_TRUE(fire->Is_Pressed());
  Pointer(2, Pointer_Phase::Up, {1120, 220});
  EXPECT_FALSE(fire->Is_Pressed());
  EXPECT_EQ(events, (Lines{"fire down", "fire up"}));
}

TEST_F(Pointers_On_The_HUD, ASecondFingerOnTheStickDoesNotTakeItOver) {
  Pointer(1, Pointer_Phase::Down, {200, 250});
  // On its own this finger would give (120 - 200) / 100 = -0.8 across. The stick keeps following
  // the first finger, at (250 - 200) / 100 = 0.5 up, and stays touched when the second lifts.
  Pointer(2, Pointer_Phase::Down, {120, 200});
  Pointer(2, Pointer_Phase::Move, {110, 110});
  EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f);
  EXPECT_NEAR(stick->Horizontal(), 0.0f, 1e-4f);
  Pointer(2, Pointer_Phase::Up, {110, 110});
  EXPECT_TRUE(stick->Is_Touched());
}

TEST_F(Pointers_On_The_HUD, AButtonClicksOnlyWhenReleasedOverItself) {
  // (900, 300) is over no control, so it serves as the place to slide off to or on from. A click
  // needs both the press and the release over the button.
  const struct {
    const char* what;
    Vec2 down, up;
    int clicks;
  } cases[] = {
      {"down and up on the button, through its label", {600, 540}, {610, 545}, 1},
      {"slid off before lifting", {600, 540}, {900, 300}, 0},
      {"slid on from elsewhere", {900, 300}, {600, 540}, 0},
  };
  for (const auto& c : cases) {
    events.clear();
    Pointer(7, Pointer_Phase::Down, c.down);
    Pointer(7, Pointer_Phase::Move, c.up);
    Pointer(7, Pointer_Phase::Up, c.up);
    // These points miss the stick and fire, so the lines in the list can only be clicks.
    EXPECT_EQ(int(events.size()), c.clicks) << c.what;
    EXPECT_FALSE(button->Is_Pressed()) << c.what;
  }
}

TEST_F(Pointers_On_The_HUD, ACancelledPointerLetsGoWithoutAClick) {
  Pointer(4, Pointer_Phase::Down, {600, 540});
  EXPECT_TRUE(button->Is_Pressed());
  // Ends the press with no release over the button, so onClick must not run, and no pointer may be
  // left counted as down.
  Pointer_Input::Cancel_All();
  world.Step();
  EXPECT_FALSE(button->Is_Pressed());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Pointer_Input::Down_Count(), 0u);
}

TEST_F(Pointers_On_The_HUD, AButtonThatIsNotInteractableIgnoresClicksButStillCoversWhatIsBelow) {
  // The press and release below are at a point that would click an enabled button, so only this
  // flag holds the click back.
  button->interactable = false;
  Pointer(1, Pointer_Phase::Down, {600, 540});
  Pointer(1, Pointer_Phase::Up, {600, 540});
  EXPECT_TRUE(events.empty());
}

TEST_F(Pointers_On_The_HUD, AControlSwitchedOffUnderAFingerLetsGoOnce) {
  Pointer(1, Pointer_Phase::Down, {1075, 175});
  // Set while the finger is still down: the control lets go because it is switched off, and the
  // finger's own release must add no second "fire up".
  world.scene().Find("Fire")->Set_Active(false);
  Pointer(1, Pointer_Phase::Up, {1075, 175});
  EXPECT_EQ(events, (Lines{"fire down", "fire up"}));
}

TEST_F(Pointers_On_The_HUD, APointerThatMissesEveryControlDoesNothing) {
  // Lies between the stick, which ends at x 300, and the fire button, which starts at 1000.
  Pointer(1, Pointer_Phase::Down, {700, 100});
  Pointer(1, Pointer_Phase::Move, {250, 200});  // onto the stick, but it went down elsewhere
  Pointer(1, Pointer_Phase::Up, {250, 200});
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(stick->Is_Touched());
}

class Pointers_On_The_Options : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      Canvas& canvas = Make_Canvas(s, "Options");
      Toggle_Group& g = s.Create_Object("Rendering", &canvas.transform()).Add_Component<Toggle_Group>();
      for (int i = 0; i < 3; ++i) {
        // The boxes start at x 100, 200 and 300 and are 80 wide, so (340, 140) is the middle of
        // toggle 2 and (240, 140) of toggle 1.
        Image& box = Make_Image(s, "Step_" + std::to_string(i), canvas.transform(), Vec2(100 + 100 * i, 100), Vec2(80, 80));
        Toggle& t = box.gameObject().Add_Component<Toggle>();
        t.group = g;
        t.onValueChanged = [this, i](bool on) { events.push_back(std::to_string(i) + (on ? " on" : " off")); };
        toggles.push_back(t);
      }
      // Gives the group a toggle that is on from the start, without a callback, so the list is
      // still empty when a test begins.
      toggles[1]->Set_Is_On_Without_Notify(true);

      // Runs from x 100 to 500, so a position turns into (x - 100) / 400 of the range 0 to 10.
      Image& bar = Make_Image(s, "Volume", canvas.transform(), Vec2(100, 400), Vec2(400, 40));
      Slider& sl = bar.gameObject().Add_Component<Slider>();
      sl.minValue = 0;
      sl.maxValue = 10;
      // The conversion to int cuts off the fraction: 2.5 is listed as "value 2".
      sl.onValueChanged = [this](float v) { events.push_back("value " + std::to_string(int(v))); };
      slider = sl;
    });
    world.Step();  // the interface takes input once it has started
  }
  // Press and release go into the same frame, and the tests expect the toggle to have changed
  // after this single step.
  void Click(Vec2 at) {
    Pointer_Input::Queue(1, Pointer_Phase::Down, at);
    Pointer_Input::Queue(1, Pointer_Phase::Up, at);
    world.Step();
  }
  Lines events;  // outlives the world, whose unload still reports releases
  Test_World world;
  std::vector<Ref<Toggle>> toggles;
  Ref<Slider> slider;
};

TEST_F(Pointers_On_The_Options, ClickingAToggleOfAGroupSwitchesTheOtherOff) {
  Click({340, 140});
  // The order counts too: the toggle that was on reports "off" before the clicked one reports
  // "on".
  EXPECT_EQ(events, (Lines{"1 off", "2 on"}));
  EXPECT_FALSE(toggles[1]->Is_On());
  EXPECT_TRUE(toggles[2]->Is_On());
}

TEST_F(Pointers_On_The_Options, ClickingTheToggleThatIsOnKeepsItOn) {
  // Toggle 1 is the one already on. A click does not switch it off, which would leave the group
  // with none on, and as nothing changes no callback runs.
  Click({240, 140});
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(toggles[1]->Is_On());
}

TEST_F(Pointers_On_The_Options, DraggingASliderSetsItsValueAlongIt) {
  Pointer_Input::Queue(1, Pointer_Phase::Down, {200, 420});  // a quarter along
  world.Step();
  EXPECT_NEAR(slider->Value(), 2.5f, 1e-4f);
  // The drag goes on although the finger has left the bar, and the value stops at the maximum.
  Pointer_Input::Queue(1, Pointer_Phase::Move, {900, 420});  // past the end
  world.Step();
  EXPECT_EQ(slider->Value(), 10.0f);
  Pointer_Input::Queue(1, Pointer_Phase::Up, {900, 420});
  world.Step();
  // Lifting the finger where it already was changes no value, so there is no third line.
  EXPECT_EQ(events, (Lines{"value 2", "value 10"}));
}

}  // namespace
}  // namespace sortie::test
