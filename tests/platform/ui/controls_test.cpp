/*
 * Builds small scenes in code, operates toggles, sliders, buttons and an on-screen trigger, and
 * checks what they report and how they look. The toggle and slider callbacks append strings to a
 * list, so one comparison covers the order, the count and the values of the reports. Looks are
 * read back from the graphics and rectangles the controls drive. The toggle, slider and button
 * tests call the controls directly, while the on-screen trigger test queues input and steps the
 * world, so the press travels through the input system first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtx/string_cast.hpp>

#include "platform/input/gamepad_input.h"
#include "platform/input/input.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "support/test_world.h"
#include "ui_builders.h"

namespace sortie::test {
namespace {

using Lines = std::vector<std::string>;

class Toggle_Groups : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      Canvas& c = Make_Canvas(s, "Options");
      Toggle_Group& g = s.Create_Object("Sea_Quality", &c.transform()).Add_Component<Toggle_Group>();
      group = g;
      for (int i = 0; i < 3; ++i) {
        Image& box = Make_Image(s, "Step_" + std::to_string(i), c.transform(), Vec2(50 * i, 0), Vec2(40, 40));
        Image& mark = Make_Image(s, "Check", box.transform(), Vec2(5), Vec2(30, 30));
        Toggle& t = box.gameObject().Add_Component<Toggle>();
        t.group = g;
        t.graphic = mark;
        // `i` is copied because the callback runs long after the loop has ended; the third toggle
        // switched on reports "2 on".
        t.onValueChanged = [this, i](bool on) { events.push_back(std::to_string(i) + (on ? " on" : " off")); };
        toggles.push_back(t);
        marks.push_back(mark);
      }
      // Set silently, so that `events` is still empty when a test begins and holds just what that
      // test caused.
      toggles[0]->Set_Is_On_Without_Notify(true);
    });
  }
  Lines events;  // outlives the world, whose unload still reports releases
  Test_World world;
  Ref<Toggle_Group> group;
  std::vector<Ref<Toggle>> toggles;
  std::vector<Ref<Image>> marks;
};

TEST_F(Toggle_Groups, SwitchingOneOnSwitchesTheOthersOffFirst) {
  // Toggle 0 is on from SetUp, so the group has to switch it off, and that report must come before
  // the one of toggle 2.
  toggles[2]->Set_Is_On(true);
  EXPECT_EQ(events, (Lines{"0 off", "2 on"}));
  EXPECT_FALSE(marks[0]->Is_Enabled());
  EXPECT_TRUE(marks[2]->Is_Enabled());
  EXPECT_EQ(group->Active_Toggles(), std::vector<Toggle*>{toggles[2].Get()});
}

TEST_F(Toggle_Groups, SettingTheSameStateFiresNothing) {
  // Both calls ask for the state SetUp left: 0 is already on, 1 already off.
  toggles[0]->Set_Is_On(true);
  toggles[1]->Set_Is_On(false);
  EXPECT_TRUE(events.empty());
}

TEST_F(Toggle_Groups, AClickOnTheToggleThatIsOnTurnsItOffOnlyWhenTheGroupAllowsIt) {
  // The group keeps one toggle on by default, so this click changes nothing and must not report
  // either; the single "0 off" at the end comes from the second click.
  toggles[0]->On_Pointer_Click({});
  EXPECT_TRUE(toggles[0]->Is_On());
  group->allowSwitchOff = true;
  toggles[0]->On_Pointer_Click({});
  EXPECT_FALSE(toggles[0]->Is_On());
  EXPECT_EQ(events, (Lines{"0 off"}));
}

TEST_F(Toggle_Groups, AToggleOnAnInactiveObjectIsNotPartOfTheGroup) {
  toggles[1]->gameObject().Set_Active(false);
  EXPECT_EQ(group->Toggles().size(), 2u);
}

TEST(Slider_Values, AreClampedRoundedAndReportedOnlyWhenTheyChange) {
  // The slider's callback keeps a reference to this list, so it is declared before the world and
  // destroyed after it.
  Lines events;
  Test_World world;
  Ref<Slider> slider;
  world.Load([&](Scene& s) {
    Slider& sl = Make_Image(s, "Temperature", Make_Canvas(s, "HUD").transform(), Vec2(0), Vec2(100, 10))
                     .gameObject()
                     .Add_Component<Slider>();
    sl.minValue = 0;
    sl.maxValue = 1.2f;
    sl.onValueChanged = [&](float v) { events.push_back(std::to_string(v)); };
    slider = sl;
  });
  // With a range of 0 to 1.2, four calls give three reports: the repeated 0.5 is silent, 7 is cut
  // to 1.2 and -1 is raised to 0. The strings have six decimals because `std::to_string` prints
  // floats that way.
  slider->Set_Value(0.5f);
  slider->Set_Value(0.5f);
  slider->Set_Value(7.0f);
  slider->Set_Value(-1.0f);
  EXPECT_EQ(events, (Lines{"0.500000", "1.200000", "0.000000"}));
  slider->wholeNumbers = true;
  slider->maxValue = 10;
  // 3.6 rounds to 4 and makes the fourth report. The silent 8 that follows leaves the count at
  // four, and changing the limits or the rounding added none. 8 in a range of 0 to 10 is 0.8
  // normalized.
  slider->Set_Value(3.6f);
  EXPECT_EQ(slider->Value(), 4.0f);
  slider->Set_Value_Without_Notify(8);
  EXPECT_EQ(events.size(), 4u);
  EXPECT_NEAR(slider->Normalized_Value(), 0.8f, 1e-6f);
}

TEST(Slider_Look, TheFillAndHandleFollowTheValueInEveryDirection) {
  const struct {
    Slider_Direction direction;
    int axis;
    Vec2 fillAnchors;  // min, max along the axis
    float handle;
  } cases[] = {
      {Slider_Direction::Left_To_Right, 0, {0, 0.25f}, 0.25f},
      {Slider_Direction::Right_To_Left, 0, {0.75f, 1}, 0.75f},
      {Slider_Direction::Bottom_To_Top, 1, {0, 0.25f}, 0.25f},
      {Slider_Direction::Top_To_Bottom, 1, {0.75f, 1}, 0.75f},
  };
  // A new world for each direction, so anchors set by one case cannot satisfy the next.
  for (const auto& c : cases) {
    Test_World world;
    Ref<Slider> slider;
    Transform *fill = nullptr, *handle = nullptr;
    world.Load([&](Scene& s) {
      Image& bar = Make_Image(s, "Boost", Make_Canvas(s, "HUD").transform(), Vec2(0), Vec2(100, 100));
      Slider& sl = bar.gameObject().Add_Component<Slider>();
      fill = &Make_Rect(s, "Fill", bar.transform(), Vec2(0), Vec2(0)).transform;
      handle = &Make_Rect(s, "Handle", bar.transform(), Vec2(0), Vec2(10, 10)).transform;
      sl.fillRect = *fill;
      sl.handleRect = *handle;
      sl.direction = c.direction;
      slider = sl;
    });
    // A quarter of the range fills the quarter next to the end where the slider starts. In the
    // reversed directions that end is at anchor 1, so the fill spans 1 - 0.25 = 0.75 to 1 and the
    // handle sits at 0.75. Both handle anchors are equal, which keeps its size fixed.
    slider->Set_Value(0.25f);
    EXPECT_FLOAT_EQ(fill->Rect()->anchorMin[c.axis], c.fillAnchors.x) << int(c.direction);
    EXPECT_FLOAT_EQ(fill->Rect()->anchorMax[c.axis], c.fillAnchors.y) << int(c.direction);
    EXPECT_FLOAT_EQ(handle->Rect()->anchorMin[c.axis], c.handle) << int(c.direction);
    EXPECT_FLOAT_EQ(handle->Rect()->anchorMax[c.axis], c.handle) << int(c.direction);
  }
}

TEST(Button_Look, APressedOrSwitchedOffButtonChangesItsLookWithoutTouchingItsColour) {
  Test_World world;
  Ref<Button> button;
  Ref<Image> image;
  world.Load([&](Scene& s) {
    Image& i = Make_Image(s, "Play", Make_Canvas(s, "Menu").transform(), Vec2(0), Vec2(100, 40));
    i.color = Vec4(0.2f, 0.4f, 1.0f, 1.0f);
    button = i.gameObject().Add_Component<Button>();
    image = i;
  });
  button->On_Pointer_Down({});
  EXPECT_NE(image->Draw_Colour(), image->color);
  button->On_Pointer_Up({});
  EXPECT_EQ(image->Draw_Colour(), image->color);
  button->interactable = false;
  // `interactable` is a plain field, so a frame passes before the look is checked; the press and
  // release above show without one.
  world.Step();
  EXPECT_EQ(image->Draw_Colour(), image->color * button->disabledColor);
  button->On_Pointer_Down({});
  EXPECT_EQ(image->Draw_Colour(), image->color * button->disabledColor) << "a switched-off button takes no press";
  // The state goes into the drawn colour alone. The authored colour is compared exactly, since a
  // press that wrote to it and undid it could leave rounding behind.
  EXPECT_EQ(image->color, Vec4(0.2f, 0.4f, 1.0f, 1.0f));
}

// However it is coloured, a pressed control looks clearly different: dark
// see-through HUD discs get lighter and more solid, light menu buttons
// darker. The step is measured in perceived brightness.
TEST(Button_Look, APressShowsOnEveryColour) {
  const Vec4 colours[] = {
      {0.10f, 0.14f, 0.20f, 0.45f},  // the HUD's buttons
      {1, 1, 1, 1},          {0.5f, 0.5f, 0.5f, 1}, {0.71f, 0.71f, 0.71f, 1},
      {0, 0, 0, 0.2f},       {1.0f, 0.6f, 0.1f, 1}, {0.2f, 0.4f, 1.0f, 0.8f},
  };
  // The weights add up to 1, so grey 0.5 has brightness 0.5 and must leave the band from 0.31 to
  // 0.69 when pressed. Black has to rise above 0.19, which no multiplying tint could do, and white
  // has to fall below 0.81. Alpha is left out here and checked on its own.
  auto Luminance = [](Vec4 c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z; };
  for (Vec4 colour : colours) {
    Test_World world;
    Ref<Button> button;
    Ref<Image> image;
    world.Load([&](Scene& s) {
      Image& i = Make_Image(s, "Play", Make_Canvas(s, "Menu").transform(), Vec2(0), Vec2(100, 40));
      i.color = colour;
      button = i.gameObject().Add_Component<Button>();
      image = i;
    });
    button->On_Pointer_Down({});
    const Vec4 pressed = image->Draw_Colour();
    EXPECT_GT(std::abs(Luminance(pressed) - Luminance(colour)), 0.19f) << glm::to_string(colour);
    EXPECT_GE(pressed.w, colour.w) << glm::to_string(colour);
    // A lightened colour must stay within 0 to 1, or part of the measured step would lie outside
    // what can be shown.
    for (int i = 0; i < 4; ++i) {
      EXPECT_GE(pressed[i], 0.0f);
      EXPECT_LE(pressed[i], 1.0f);
    }
  }
}

// The on-screen controls look pressed whatever holds them: a finger, a key,
// the pad, or a script; and a tap shows for the frame it lasts.
TEST(Button_Look, AnOnScreenControlLooksPressedWhateverHoldsIt) {
  Test_World world;
  Ref<Pointer_Trigger> fire;
  Ref<Image> image;
  world.Load([&](Scene& s) {
    Image& i = Make_Image(s, "Fire", Make_Canvas(s, "HUD").transform(), Vec2(100, 100), Vec2(100, 100));
    i.color = Vec4(0.10f, 0.14f, 0.20f, 0.45f);
    fire = i.gameObject().Add_Component<Pointer_Trigger>();
    // The name ties the trigger to the control: the script case presses "fire" by this name, and
    // Space and the pad's A are expected to hold the same one.
    fire->controlName = "fire";
    image = i;
  });
  world.Step();  // the interface takes input once it has started
  const Vec4 normal = image->color;
  const std::array<uint8_t, size_t(Gamepad_Button::Count)> noButtons{};
  std::array<uint8_t, size_t(Gamepad_Button::Count)> a{};
  a[size_t(Gamepad_Button::A)] = 1;
  const std::array<float, 6> axes{0, 0, 0, 0, -1, -1};
  // The finger lands at (150, 150), the middle of an image reaching from (100, 100) to (200, 200).
  // The tap queues down and up before a single step, so it must still count as pressed after that
  // step and be over after the next, with nothing left to release.
  const struct {
    const char* what;
    std::function<void()> press, release;
  } cases[] = {
      {"finger", [] { Pointer_Input::Queue(1, Pointer_Phase::Down, {150, 150}); },
       [] { Pointer_Input::Queue(1, Pointer_Phase::Up, {150, 150}); }},
      {"key", [] { Input::Queue_Key(Key::Space, true); }, [] { Input::Queue_Key(Key::Space, false); }},
      {"pad", [&] { Gamepad_Input::Set_State(axes, a); }, [&] { Gamepad_Input::Set_State(axes, noButtons); }},
      {"script", [&] { world.Press("fire"); }, [&] { world.Release("fire"); }},
      {"tap", [] {
         Pointer_Input::Queue(1, Pointer_Phase::Down, {150, 150});
         Pointer_Input::Queue(1, Pointer_Phase::Up, {150, 150});
       }, [] {}},
  };
  // The cases share one world, so each must end released and back at the normal colour for the
  // next to start clean.
  for (const auto& c : cases) {
    c.press();
    world.Step();
    EXPECT_TRUE(fire->Is_Pressed()) << c.what;
    EXPECT_NE(image->Draw_Colour(), normal) << c.what;
    c.release();
    world.Step();
    EXPECT_FALSE(fire->Is_Pressed()) << c.what;
    EXPECT_EQ(image->Draw_Colour(), normal) << c.what;
  }
}

}  // namespace
}  // namespace sortie::test
