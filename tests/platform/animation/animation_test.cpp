/*
 * Plays clips on a small two-object window and checks the poses, the end of playing and the
 * reported errors. A test sets the clip, calls Play, steps the world a counted number of frames
 * and reads the transforms or the fake image's alpha. Frames last 1/60 s unless a step is given,
 * so 60 of them play a one-second clip at normal time scale. The time scale is changed in some
 * tests, and errors must be announced with Expect_Errors before they are provoked.
 */
#include "platform/animation/animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/animation/alpha_target.h"
#include "platform/math/rotation.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Stands in for a UI image: keeps the alpha a clip gives it.
class Fake_Image : public Behaviour, public Alpha_Target {
 public:
  float alpha = 1;
  void Set_Alpha(float a) override { alpha = a; }
};

// The empty path aims the curve at the object that carries the Animation, here the window. The
// slide is linear, so the z position shows directly how far the clip has come.
std::shared_ptr<Animation_Clip> Slide_Clip(float duration, float toZ) {
  auto clip = std::make_shared<Animation_Clip>();
  clip->name = "Slide";
  clip->duration = duration;
  clip->Add_Curve("", Animated_Property::Local_Position).Key(0, Vec3(0)).Key(duration, Vec3(0, 0, toZ));
  return clip;
}

// A window with a panel under it, as the result and continue screens have.
class Animations : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      Game_Object& window = s.Create_Object("Window");
      animation = &window.Add_Component<Animation>();
      Game_Object& panel = s.Create_Object("Panel", &window.transform);
      image = &panel.Add_Component<Fake_Image>();
    });
  }
  Game_Object& Window() const { return animation->gameObject(); }
  Transform& Panel() const { return image->transform(); }

  Test_World world;
  // Both pointers are filled by SetUp and point into the scene loaded by world, so they must not
  // be used beyond its life.
  Animation* animation = nullptr;
  Fake_Image* image = nullptr;
};

TEST_F(Animations, IsPlayingEndsOnTheFrameTheScaledTimeReachesTheDuration) {
  struct Case {
    float duration;
    double dt;
    int frames;
  };
  // The frame count is the duration over dt, rounded up: 0.25 s at 1/30 s is 7.5 frames, so it
  // still plays after 7 and ends on 8. With 0.3 s in steps of 0.1 the end falls right on a frame,
  // where a rounding error must not cost a fourth.
  const Case cases[] = {{0.5f, 1.0 / 60, 30}, {1.0f, 1.0 / 60, 60}, {0.25f, 1.0 / 30, 8}, {0.3f, 0.1, 3}};
  for (const Case& c : cases) {
    animation->clip = Slide_Clip(c.duration, 10);
    ASSERT_TRUE(animation->Play());
    world.Step(c.frames - 1, c.dt);
    EXPECT_TRUE(animation->Is_Playing()) << c.duration << " s after " << c.frames - 1 << " frames";
    EXPECT_LT(Window().transform.Local_Position().z, 10.0f);
    world.Step(1, c.dt);
    EXPECT_FALSE(animation->Is_Playing()) << c.duration << " s after " << c.frames << " frames";
    // The last frame may overshoot the duration, yet the pose must be that of the last key, not a
    // point past or short of it.
    EXPECT_FLOAT_EQ(Window().transform.Local_Position().z, 10.0f);
  }
}

TEST_F(Animations, HalfTimeScaleTakesTwiceTheFrames) {
  animation->clip = Slide_Clip(0.5f, 10);
  animation->Play();
  Time::Set_Time_Scale(0.5f);
  // At half scale a frame adds 1/120 s, so 0.5 s needs 60 frames and the clip still plays after
  // 59.
  world.Step(59);
  EXPECT_TRUE(animation->Is_Playing());
  world.Step(1);
  EXPECT_FALSE(animation->Is_Playing());
}

TEST_F(Animations, TimeScaleZeroHoldsThePoseAndKeepsItPlaying) {
  animation->clip = Slide_Clip(1, 10);
  animation->Play();
  world.Step(30);
  const float held = Window().transform.Local_Position().z;
  Time::Set_Time_Scale(0);
  // Ten seconds of frames at scale zero add nothing; the second half then needs the same 30 frames
  // it would have needed without the pause.
  world.Step(600);
  EXPECT_TRUE(animation->Is_Playing());
  EXPECT_EQ(Window().transform.Local_Position().z, held);
  Time::Set_Time_Scale(1);
  world.Step(30);
  EXPECT_FALSE(animation->Is_Playing());
}

TEST_F(Animations, PlayPosesTheFirstFrameAtOnce) {
  auto clip = std::make_shared<Animation_Clip>();
  clip->duration = 0.3f;
  clip->Add_Curve("", Animated_Property::Local_Scale, Key_Interpolation::Smooth)
      .Key(0, Vec3(0.2f))
      .Key(0.3f, Vec3(1));
  animation->clip = clip;
  // No frame is stepped between Play and the check, so Play itself must apply the pose at time
  // zero. Otherwise the window would show at its full size until the next update.
  animation->Play();
  EXPECT_FLOAT_EQ(Window().transform.Local_Scale().x, 0.2f);
}

TEST_F(Animations, AClipGivenBeforePlayIsTheOneThatPlays) {
  animation->clip = Slide_Clip(1, 10);
  animation->Play();
  world.Step(60);
  // The second clip starts from its own beginning: 15 of its 30 frames bring it half-way to -4.
  animation->clip = Slide_Clip(0.5f, -4);
  animation->Play();
  world.Step(15);
  EXPECT_NEAR(Window().transform.Local_Position().z, -2.0f, 1e-4f);
  world.Step(15);
  EXPECT_FALSE(animation->Is_Playing());
  EXPECT_NEAR(Window().transform.Local_Position().z, -4.0f, 1e-6f);
}

TEST_F(Animations, ReplacingTheClipMidPlayDoesNotJumpToIt) {
  animation->clip = Slide_Clip(1, 10);
  animation->Play();
  world.Step(30);
  // Assigning the clip field does not touch the run in progress, which ends at the first clip's
  // +10. The new clip waits for the next Play.
  animation->clip = Slide_Clip(1, -10);
  world.Step(30);
  EXPECT_FLOAT_EQ(Window().transform.Local_Position().z, 10.0f);
}

TEST_F(Animations, DrivesChildrenByPathTheirRotationActiveStateAndAlpha) {
  auto clip = std::make_shared<Animation_Clip>();
  clip->duration = 1;
  // The angles themselves are blended. As rotations, 0 and 360 degrees are the same, and blending
  // those would leave the panel standing still.
  clip->Add_Curve("Panel", Animated_Property::Local_Rotation).Key(0, Vec3(0)).Key(1, Vec3(0, 360, 0));
  clip->Add_Curve("Panel", Animated_Property::Alpha).Key(0, 0.0f).Key(1, 1.5f);
  clip->Add_Curve("Panel", Animated_Property::Active).Key(0, 1.0f).Key(0.75f, 0.0f);
  animation->clip = clip;
  animation->Play();
  world.Step(30);
  // Half of a full turn: Euler keys may turn past 180.
  const Vec3 forward = Panel().Forward();
  EXPECT_NEAR(forward.z, -1.0f, 1e-3f);
  // Alpha runs from 0 to 1.5, so half-way it is 0.75. Active keeps its first key until 0.75 s and
  // is therefore still on here.
  EXPECT_NEAR(image->alpha, 0.75f, 1e-3f);
  EXPECT_TRUE(Panel().gameObject().Active_Self());
  world.Step(30);
  EXPECT_FALSE(Panel().gameObject().Active_Self());
  EXPECT_EQ(image->alpha, 1.0f);  // clamped
}

TEST_F(Animations, MissingTargetsAreNamedAndSkipped) {
  world.Expect_Errors();
  auto clip = std::make_shared<Animation_Clip>();
  clip->name = "Open";
  clip->duration = 1;
  clip->Add_Curve("Nothing/Here", Animated_Property::Local_Position).Key(0, Vec3(0)).Key(1, Vec3(1));
  clip->Add_Curve("", Animated_Property::Alpha).Key(0, 0.0f).Key(1, 1.0f);  // the window has no image
  // This curve has a valid target and must still reach scale 2, which shows that a bad curve is
  // skipped alone and does not stop the clip.
  clip->Add_Curve("", Animated_Property::Local_Scale).Key(0, Vec3(1)).Key(1, Vec3(2));
  animation->clip = clip;
  animation->Play();
  world.Step(60);
  EXPECT_TRUE(world.Log_Contains("Animation clip 'Open' on 'Window': no child 'Nothing/Here'"));
  EXPECT_TRUE(world.Log_Contains("'Window' has no image or text"));
  EXPECT_EQ(world.Error_Lines().size(), 2u);  // once at Play, not every frame
  EXPECT_FLOAT_EQ(Window().transform.Local_Scale().x, 2.0f);
}

TEST_F(Animations, NothingPlaysWhenItCannot) {
  world.Expect_Errors();
  EXPECT_FALSE(animation->Play());  // no clip
  EXPECT_TRUE(world.Log_Contains("has no clip"));
  animation->clip = Slide_Clip(1, 10);
  // With a clip now set, the inactive window is what makes Play return false.
  Window().Set_Active(false);
  EXPECT_FALSE(animation->Play());
  EXPECT_FALSE(animation->Is_Playing());
}

// Code that waits for Is_Playing to turn false would hang if a clip kept its playing state without
// being updated. Disabling the component and deactivating its object are both tried, with a fresh
// Play between them.
TEST_F(Animations, SwitchedOffMidClipItStopsSoNobodyWaitsForever) {
  animation->clip = Slide_Clip(1, 10);
  animation->Play();
  world.Step(10);
  animation->Set_Enabled(false);
  EXPECT_FALSE(animation->Is_Playing());
  animation->Set_Enabled(true);
  animation->Play();
  world.Step(10);
  Window().Set_Active(false);
  EXPECT_FALSE(animation->Is_Playing());
}

TEST_F(Animations, PlayAutomaticallyStartsItWhenEnabled) {
  animation->clip = Slide_Clip(1, 10);
  animation->playAutomatically = true;
  // The window was already active when the flag was set, so it is switched off and on again to
  // make the component go through enabling.
  Window().Set_Active(false);
  Window().Set_Active(true);
  EXPECT_TRUE(animation->Is_Playing());
  world.Step(60);
  EXPECT_FALSE(animation->Is_Playing());
}

TEST_F(Animations, ALoopingClipPlaysOnAndWraps) {
  animation->clip = Slide_Clip(1, 10);
  animation->loop = true;
  animation->Play();
  // 1.5 s into a one-second loop is half-way through the second pass, hence z = 5.
  world.Step(90);
  EXPECT_TRUE(animation->Is_Playing());
  EXPECT_NEAR(Window().transform.Local_Position().z, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace sortie::test
