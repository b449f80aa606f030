/*
 * Checks how a finger on the on-screen stick becomes a horizontal and a vertical value from -1 to
 * 1, and how the knob follows. Tests send pointer events through `Finger`, which steps the world
 * so that the stick has handled the event before it is read.
 */
#include <gtest/gtest.h>

#include "platform/input/pointer_input.h"
#include "platform/ui/on_screen_joystick.h"
#include "support/test_world.h"
#include "ui_builders.h"

namespace sortie::test {
namespace {

// A 200-unit stick centred at (400, 300) with a knob.
class Joystick_Drag : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      Canvas& hud = Make_Canvas(s, "HUD");
      Game_Object& o = Make_Image(s, "Stick", hud.transform(), Vec2(300, 200), Vec2(200, 200)).gameObject();
      On_Screen_Joystick& j = o.Add_Component<On_Screen_Joystick>();
      Game_Object& k = s.Create_Object("Knob", &o.transform);
      // Anchored to the stick's middle, so the knob's `anchoredPosition` is its offset from the
      // centre.
      k.transform.Make_Rect().Anchor_At(Vec2(0.5f), Vec2(60, 60));
      j.knob = k.transform;
      stick = j;
      knob = &k.transform;
    });
    world.Step();  // the interface takes input once it has started
  }
  // The same pointer id throughout makes Down, Move and Up one finger's gesture.
  void Finger(Pointer_Phase phase, Vec2 offsetFromCentre) {
    Pointer_Input::Queue(1, phase, Vec2(400, 300) + offsetFromCentre);
    world.Step();
  }
  Test_World world;
  Ref<On_Screen_Joystick> stick;
  Transform* knob = nullptr;
};

TEST_F(Joystick_Drag, TheFingerMovesTheKnobWithinItsRange) {
  const struct {
    Vec2 finger;
    Vec2 value;
    const char* what;
  } cases[] = {
      {{0, 0}, {0, 0}, "resting on the centre"},
      {{50, 0}, {0.5f, 0}, "half-way right"},
      {{0, -100}, {0, -1}, "full down at the rim"},
      {{300, 0}, {1, 0}, "beyond the rim stays at full"},
      {{100, 100}, {0.70710678f, 0.70710678f}, "the travel is a circle, not a square"},
      {{-30, 40}, {-0.3f, 0.4f}, "anywhere inside"},
  };
  // One touch lasts through the cases, so each value must depend on where the finger is now, not
  // on the path it took.
  Finger(Pointer_Phase::Down, {0, 0});
  for (const auto& c : cases) {
    Finger(Pointer_Phase::Move, c.finger);
    EXPECT_NEAR(stick->Horizontal(), c.value.x, 1e-4f) << c.what;
    EXPECT_NEAR(stick->Vertical(), c.value.y, 1e-4f) << c.what;
    EXPECT_TRUE(stick->Is_Touched()) << c.what;
    // The knob stops at the rim with the value: a finger at (100, 100) is 141.4 away, is cut back
    // to 100, and leaves the knob at about (70.7, 70.7).
    const Vec2 knobAt = knob->Rect()->anchoredPosition;
    EXPECT_NEAR(knobAt.x, c.value.x * 100, 1e-2f) << c.what;
    EXPECT_NEAR(knobAt.y, c.value.y * 100, 1e-2f) << c.what;
  }
}

TEST_F(Joystick_Drag, ReleasingCentresTheKnobAndUntouches) {
  Finger(Pointer_Phase::Down, {60, -20});
  Finger(Pointer_Phase::Up, {60, -20});
  EXPECT_FALSE(stick->Is_Touched());
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_EQ(stick->Vertical(), 0.0f);
  EXPECT_EQ(knob->Rect()->anchoredPosition, Vec2(0, 0));
}

TEST_F(Joystick_Drag, AFingerThatStartedOnTheStickKeepsItWhenItSlidesOff) {
  Finger(Pointer_Phase::Down, {10, 10});
  // This is (-100, 300) on screen, far outside the stick's rectangle.
  Finger(Pointer_Phase::Move, {-500, 0});
  EXPECT_NEAR(stick->Horizontal(), -1.0f, 1e-4f);
  EXPECT_TRUE(stick->Is_Touched());
}

TEST_F(Joystick_Drag, AShorterMovementRangeGivesFullValuesSooner) {
  stick->movementRange = 50;
  // 25 of 50 units is 0.5, and the press alone sets it, without a move.
  Finger(Pointer_Phase::Down, {25, 0});
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
}

TEST_F(Joystick_Drag, SwitchingTheStickOffUnderTheFingerReleasesIt) {
  Finger(Pointer_Phase::Down, {80, 0});
  // No Up is queued and no step follows, so switching off must itself release the stick.
  stick->gameObject().Set_Active(false);
  EXPECT_FALSE(stick->Is_Touched());
  EXPECT_EQ(stick->Horizontal(), 0.0f);
}

}  // namespace
}  // namespace sortie::test
