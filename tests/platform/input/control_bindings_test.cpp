/*
 * Checks that keys and the gamepad work the on-screen controls as a finger would. The fixture
 * builds a HUD with a stick and four named buttons whose press and release callbacks add lines to
 * one list. A test queues keys or sets the pad's state, steps the world so that the input step
 * passes this on to the controls, then compares the controls and the list. The binding table is
 * shared by the whole program, so the fixture restores the defaults before and after each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/control_bindings.h"
#include "platform/input/gamepad_input.h"
#include "platform/input/input.h"
#include "platform/input/pointer_input.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/pointer_trigger.h"
#include "support/test_world.h"
#include "platform/ui/ui_builders.h"

namespace sortie::test {
namespace {

using Lines = std::vector<std::string>;

// The stick reports to the events list through a trigger of its own, but that trigger is not in
// the triggers list, which holds the four buttons.
class Keys_On_The_HUD : public ::testing::Test {
 protected:
  void SetUp() override {
    // One test changes the table, so each starts from the defaults; TearDown does the same for
    // whatever runs next.
    Control_Bindings::Restore_Defaults();
    world.Load([this](Scene& s) {
      Canvas& hud = Make_Canvas(s, "HUD");
      Game_Object& stickObject = Make_Image(s, "Stick", hud.transform(), Vec2(100, 100), Vec2(200, 200)).gameObject();
      stick = stickObject.Add_Component<On_Screen_Joystick>();
      Add_Trigger(stickObject, "stick");
      float x = 700;
      // The order matters, as tests pick triggers by index: 0 fire, 1 boost, 2 zoom, 3 view. The
      // buttons are 100 wide and start at x 700, 820, 940 and 1060.
      for (const char* name : {"fire", "boost", "zoom", "view"}) {
        Game_Object& b = Make_Image(s, name, hud.transform(), Vec2(x, 100), Vec2(100, 100)).gameObject();
        x += 120;
        triggers.push_back(Add_Trigger(b, name));
      }
    });
    world.Step();  // the interface takes input once it has started
  }
  void TearDown() override { Control_Bindings::Restore_Defaults(); }

  // The callbacks run long after this returns, so they hold their own copy of the name.
  Ref<Pointer_Trigger> Add_Trigger(Game_Object& o, const std::string& name) {
    Pointer_Trigger& t = o.Add_Component<Pointer_Trigger>();
    t.controlName = name;
    t.onPointerDown = [this, name] { events.push_back(name + " down"); };
    t.onPointerUp = [this, name] { events.push_back(name + " up"); };
    return t;
  }
  // Steps after each change, so a press and its release fall in different frames. Taps within one
  // frame use Input::Queue_Key directly.
  void Key(Key k, bool down) {
    Input::Queue_Key(k, down);
    world.Step();
  }
  struct Pad_State {
    // Axes 0 and 1 are the left stick, where up is negative. Axis 5 is the right trigger, -1
    // released and 1 pulled.
    std::array<float, 6> axes;
    std::vector<Gamepad_Button> pressed;
  };
  // Replaces the whole pad state, so a button that is not listed counts as released. It does not
  // step the world: two calls in a row are two samples within one frame.
  static void Pad(std::array<float, 6> axes, std::vector<Gamepad_Button> pressed = {}) {
    std::array<uint8_t, size_t(Gamepad_Button::Count)> buttons{};
    for (Gamepad_Button b : pressed) buttons[size_t(b)] = 1;
    Gamepad_Input::Set_State(axes, buttons);
  }

  Lines events;  // outlives the world, whose unload still reports releases
  Test_World world;
  Ref<On_Screen_Joystick> stick;
  std::vector<Ref<Pointer_Trigger>> triggers;
};

TEST_F(Keys_On_The_HUD, EveryDefaultKeyPressesAndReleasesItsControl) {
  const struct {
    // Needs its namespace because the fixture's Key method hides the type's plain name. Key::Space
    // still works, since a name before :: is not looked up among functions.
    sortie::Key key;
    const char* control;
  } cases[] = {
      {Key::Space, "fire"}, {Key::J, "fire"},          {Key::Left_Shift, "boost"}, {Key::Right_Shift, "boost"},
      {Key::K, "boost"},    {Key::Z, "zoom"},          {Key::L, "zoom"},           {Key::V, "view"},
      {Key::C, "view"},
  };
  for (const auto& c : cases) {
    events.clear();
    Key(c.key, true);
    Key(c.key, false);
    EXPECT_EQ(events, (Lines{std::string(c.control) + " down", std::string(c.control) + " up"})) << c.control;
  }
}

TEST_F(Keys_On_The_HUD, HoldingAKeyPressesOnceAndTwoKeysOfOneControlHoldItTogether) {
  Key(Key::Space, true);
  // Five more frames with the key held must add no second "fire down".
  world.Step(5);
  Key(Key::J, true);
  Key(Key::Space, false);
  EXPECT_TRUE(triggers[0]->Is_Pressed()) << "J still holds fire";
  Key(Key::J, false);
  EXPECT_EQ(events, (Lines{"fire down", "fire up"}));
}

TEST_F(Keys_On_The_HUD, AKeyAndAFingerOnOneButtonHoldItUntilBothLetGo) {
  Key(Key::Space, true);
  // The point is the middle of the fire button, which covers x 700 to 800 and y 100 to 200.
  Pointer_Input::Queue(1, Pointer_Phase::Down, {750, 150});
  world.Step();
  Key(Key::Space, false);
  EXPECT_TRUE(triggers[0]->Is_Pressed()) << "the finger still holds fire";
  Pointer_Input::Queue(1, Pointer_Phase::Up, {750, 150});
  world.Step();
  EXPECT_FALSE(triggers[0]->Is_Pressed());
  EXPECT_EQ(events, (Lines{"fire down", "fire up"}));
}

TEST_F(Keys_On_The_HUD, StickKeysMoveTheStickAndTouchItUntilTheLastIsReleased) {
  const struct {
    std::vector<sortie::Key> held;
    Vec2 value;
  } cases[] = {
      {{Key::Up}, {0, 1}},        {{Key::S}, {0, -1}},           {{Key::Left}, {-1, 0}},
      {{Key::D}, {1, 0}},         {{Key::W, Key::A}, {-1, 1}},   {{Key::Left, Key::Right}, {0, 0}},
  };
  for (const auto& c : cases) {
    // Keys held together are queued before a single step, so a pair is seen as one direction. A
    // diagonal gives (-1, 1), not scaled to length 1, and opposite keys cancel out and leave the
    // stick untouched.
    for (sortie::Key k : c.held) Input::Queue_Key(k, true);
    world.Step();
    EXPECT_EQ(stick->Horizontal(), c.value.x);
    EXPECT_EQ(stick->Vertical(), c.value.y);
    EXPECT_EQ(stick->Is_Touched(), c.value != Vec2(0));
    for (sortie::Key k : c.held) Input::Queue_Key(k, false);
    world.Step();
    EXPECT_FALSE(stick->Is_Touched());
    EXPECT_EQ(stick->Horizontal(), 0.0f);
  }
  EXPECT_EQ(events.front(), "stick down");
  EXPECT_EQ(events.back(), "stick up");
}

TEST_F(Keys_On_The_HUD, AStickMovedByAScriptIsLeftAloneWhileNoStickKeyIsUsed) {
  world.Set_Stick(0.3f, -0.6f);
  // For three frames no stick key is down, and the bindings must not write a zero over the
  // script's value.
  world.Step(3);
  EXPECT_NEAR(stick->Horizontal(), 0.3f, 1e-6f);
  EXPECT_NEAR(stick->Vertical(), -0.6f, 1e-6f);
  EXPECT_TRUE(stick->Is_Touched());
}

TEST_F(Keys_On_The_HUD, AFingerOnTheStickOverridesTheKeys) {
  // The stick's centre is (200, 200) and its half-size 100, so y 150 gives (150 - 200) / 100 =
  // -0.5. The Up key would give 1.
  Pointer_Input::Queue(1, Pointer_Phase::Down, {200, 150});  // half-way down
  world.Step();
  Key(Key::Up, true);
  EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-4f);
  Key(Key::Up, false);
  EXPECT_TRUE(stick->Is_Touched()) << "the finger is still on it";
}

TEST_F(Keys_On_The_HUD, TheGamepadWorksTheSameControls) {
  // Left stick pushed up past the dead zone, right trigger pulled.
  Pad({0.0f, -1.0f, 0, 0, -1.0f, 1.0f});
  world.Step();
  EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-5f);
  EXPECT_TRUE(triggers[0]->Is_Pressed());
  // Resting stick (inside the dead zone) and released triggers let go; the
  // X button boosts.
  Pad({0.1f, 0.05f, 0, 0, -1.0f, -1.0f}, {Gamepad_Button::X});
  world.Step();
  EXPECT_FALSE(stick->Is_Touched());
  EXPECT_FALSE(triggers[0]->Is_Pressed());
  EXPECT_TRUE(triggers[1]->Is_Pressed());
}

// A quick tap (10-20 ms) often falls between two frames: down and up reach
// the input step together. The control must still be down for that frame.
TEST_F(Keys_On_The_HUD, ATapBetweenTwoFramesPressesTheControlForOneFrame) {
  // The resting pad needs both triggers at -1, as 0 is already half-way along their range.
  const Pad_State released{{0, 0, 0, 0, -1, -1}, {}};
  const struct {
    const char* what;
    std::function<void()> tap;
    size_t control;
  } cases[] = {
      {"Space", [] { Input::Queue_Key(Key::Space, true), Input::Queue_Key(Key::Space, false); }, 0},
      {"V", [] { Input::Queue_Key(Key::V, true), Input::Queue_Key(Key::V, false); }, 3},
      {"Shift, twice", [] {
         for (int i = 0; i < 2; ++i) Input::Queue_Key(Key::Left_Shift, true), Input::Queue_Key(Key::Left_Shift, false);
       }, 1},
      {"pad B, seen down in one sample", [&] { Pad(released.axes, {Gamepad_Button::B}), Pad(released.axes); }, 2},
      {"pad right trigger", [&] { Pad({0, 0, 0, 0, -1, 1}), Pad(released.axes); }, 0},
  };
  for (const auto& c : cases) {
    // Each case starts from a resting pad that has been through a step, and the list is cleared
    // after it, so only the tap is recorded.
    Pad(released.axes);
    world.Step();
    events.clear();
    c.tap();
    world.Step();
    const std::string name = triggers[c.control]->controlName;
    EXPECT_TRUE(triggers[c.control]->Is_Pressed()) << c.what;
    world.Step();
    EXPECT_FALSE(triggers[c.control]->Is_Pressed()) << c.what;
    // One pair is expected in each case: even two taps of Shift within a frame merge into a single
    // press.
    EXPECT_EQ(events, (Lines{name + " down", name + " up"})) << c.what;
  }
}

TEST_F(Keys_On_The_HUD, AKeyOrButtonHeldAcrossSamplesIsOnePress) {
  Pad({0, 0, 0, 0, -1, -1}, {Gamepad_Button::A});
  Pad({0, 0, 0, 0, -1, -1}, {Gamepad_Button::A});
  world.Step();
  Pad({0, 0, 0, 0, -1, -1}, {Gamepad_Button::A});
  world.Step(3);
  EXPECT_TRUE(triggers[0]->Is_Pressed());
  Pad({0, 0, 0, 0, -1, -1});
  world.Step();
  EXPECT_EQ(events, (Lines{"fire down", "fire up"}));
}

// What is left beyond the dead zone is stretched to the full range: with its edge at 0.2, an input
// of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. Stick_Input is read right after Pad, with no step between.
TEST_F(Keys_On_The_HUD, TheGamepadStickStartsFromZeroAtTheDeadZonesEdge) {
  const struct {
    float x;
    float expected;
  } cases[] = {{0.2f, 0.0f}, {0.6f, 0.5f}, {1.0f, 1.0f}, {-0.6f, -0.5f}};
  for (const auto& c : cases) {
    Pad({c.x, 0, 0, 0, -1, -1});
    EXPECT_NEAR(Control_Bindings::Stick_Input().x, c.expected, 1e-5f) << c.x;
  }
}

TEST_F(Keys_On_The_HUD, TheGamepadsBackButtonIsTheEscapeKey) {
  Pad({0, 0, 0, 0, -1, -1}, {Gamepad_Button::Back});
  world.Step();  // the key is queued in this frame's input step
  world.Step();
  EXPECT_TRUE(Input::Get_Key_Down(Key::Escape));
}

TEST_F(Keys_On_The_HUD, ABindingTableCanBeChanged) {
  // Entry 0 is fire. Assigning the list replaces its default keys instead of adding to them, so
  // Space stops working.
  Control_Bindings::Controls()[0].keys = {Key::F};
  Key(Key::Space, true);
  EXPECT_FALSE(triggers[0]->Is_Pressed());
  Key(Key::F, true);
  EXPECT_TRUE(triggers[0]->Is_Pressed());
}

TEST(Control_Bindings_Scene_Change, AKeyHeldIntoANewSceneDoesNotPressItsControls) {
  Test_World world;
  Control_Bindings::Restore_Defaults();
  int presses = 0;
  // Builds both scenes, so each has a control named "fire" and a press in either adds to the same
  // count.
  auto Build = [&presses](Scene& s) {
    Canvas& hud = Make_Canvas(s, "HUD");
    Pointer_Trigger& t = Make_Image(s, "Fire", hud.transform(), Vec2(0), Vec2(10, 10)).gameObject().Add_Component<Pointer_Trigger>();
    t.controlName = "fire";
    t.onPointerDown = [&presses] { ++presses; };
  };
  world.Add_Scene("Next", Build);
  world.Load(Build);
  // No release is queued, so Space is still down when the next scene's control appears.
  Input::Queue_Key(Key::Space, true);
  world.Step();
  EXPECT_EQ(presses, 1);
  Scene_Manager::Load_Scene("Next");
  world.Step(3);
  EXPECT_EQ(presses, 1) << "fire must be pressed again in the new scene, not fire on its own";
}

}  // namespace
}  // namespace sortie::test
