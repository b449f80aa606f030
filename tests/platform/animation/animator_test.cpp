/*
 * Drives a two-state machine, Idle and Sinking, through a bool parameter and reads the outcome
 * from the hull's transform. States, parameters and transitions are filled in while the scene
 * loads, because the controller is checked when the animator wakes. Set_Bool records the value,
 * and the next step of an enabled animator takes the transition and poses the new state's clip.
 * The setup tests at the end cover faulty controllers and transitions from any state.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/time/time.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// A ship that rocks gently until "Dead" is set, then sinks 10 m in 5 s.
class Ship_Animator : public ::testing::Test {
 protected:
  void SetUp() override {
    auto rock = std::make_shared<Animation_Clip>();
    rock->name = "Rock";
    rock->duration = 2;
    rock->Add_Curve("Hull", Animated_Property::Local_Rotation)
        .Key(0, Vec3(0))
        .Key(1, Vec3(0, 0, 3))
        .Key(2, Vec3(0));
    auto sink = std::make_shared<Animation_Clip>();
    sink->name = "Sink";
    sink->duration = 5;
    sink->Add_Curve("Hull", Animated_Property::Local_Position).Key(0, Vec3(0)).Key(5, Vec3(0, -10, 0));

    world.Load([&](Scene& s) {
      Game_Object& ship = s.Create_Object("Ship");
      s.Create_Object("Hull", &ship.transform);
      animator = &ship.Add_Component<Animator>();
      Animator_Controller& c = animator->controller;
      // The last argument says whether the state loops: rocking repeats, while sinking runs once
      // and keeps its final pose.
      c.Add_State("Idle", rock, true);
      c.Add_State("Sinking", sink, false);
      c.Add_Bool("Dead");
      c.Add_Transition("Idle", "Sinking", {{"Dead", true}});
    });
    // The curves' path "Hull" is resolved from the ship's transform, so the hull is looked up
    // there too, after the scene is built.
    hull = animator->transform().Find("Hull");
  }
  float Depth() const { return hull->Local_Position().y; }

  Test_World world;
  Animator* animator = nullptr;
  Transform* hull = nullptr;
};

TEST_F(Ship_Animator, SetBoolDeadMovesItIntoTheSinkingState) {
  world.Step(90);
  EXPECT_EQ(animator->Current_State(), "Idle");
  EXPECT_EQ(Depth(), 0.0f);
  animator->Set_Bool("Dead", true);
  EXPECT_TRUE(animator->Get_Bool("Dead"));
  world.Step(1);
  EXPECT_EQ(animator->Current_State(), "Sinking");
  // The frame that takes the transition counts as the first frame of sinking: 1 + 149 frames are
  // 2.5 s, and at 2 m per second the depth is 5 m. One frame more or less would be off by 0.033 m,
  // well beyond the tolerance.
  world.Step(149);
  EXPECT_NEAR(Depth(), -5.0f, 1e-3f);
  world.Step(600);
  EXPECT_FLOAT_EQ(Depth(), -10.0f);  // stays down: the state does not loop
  EXPECT_EQ(animator->Current_State(), "Sinking");
}

TEST_F(Ship_Animator, ConditionsThatDoNotHoldLeaveTheStateAlone) {
  animator->Set_Bool("Dead", false);
  world.Step(30);
  EXPECT_EQ(animator->Current_State(), "Idle");
}

TEST_F(Ship_Animator, TheIdleClipLoops) {
  // Three seconds into a two-second clip is its middle key, 3 degrees.
  world.Step(60 + 120);  // one second into the second cycle
  EXPECT_NEAR(hull->Local_Euler_Angles().z, 3.0f, 1e-2f);
}

TEST_F(Ship_Animator, TimeScaleZeroAndDisablingHoldIt) {
  animator->Set_Bool("Dead", true);
  world.Step(60);
  const float depth = Depth();
  Time::Set_Time_Scale(0);
  world.Step(120);
  EXPECT_EQ(Depth(), depth);
  Time::Set_Time_Scale(1);
  animator->Set_Enabled(false);
  world.Step(120);
  EXPECT_EQ(Depth(), depth);
  animator->Set_Enabled(true);
  // Enabling resumes the state where it stood. Another second adds 2 m to the held depth; a
  // restart of the clip would bring the hull back to the top.
  world.Step(60);
  EXPECT_NEAR(Depth(), depth - 2.0f, 1e-3f);
}

TEST_F(Ship_Animator, ADisabledAnimatorStillTakesTheParameter) {
  animator->Set_Enabled(false);
  animator->Set_Bool("Dead", true);
  // No transition is taken while disabled, but the value is kept, so one frame after enabling is
  // enough.
  world.Step(10);
  EXPECT_EQ(animator->Current_State(), "Idle");
  animator->Set_Enabled(true);
  world.Step(1);
  EXPECT_EQ(animator->Current_State(), "Sinking");
}

TEST_F(Ship_Animator, AnUnknownParameterIsNamed) {
  world.Expect_Errors();
  animator->Set_Bool("Sunk", true);
  EXPECT_TRUE(world.Log_Contains("Animator on 'Ship' has no parameter 'Sunk'"));
  world.Step(10);
  EXPECT_EQ(animator->Current_State(), "Idle");
}

TEST(Animator_Setup, BadStateNamesAreReportedOnWaking) {
  Test_World world;
  world.Expect_Errors();
  Animator* animator = nullptr;
  world.Load([&](Scene& s) {
    animator = &s.Create_Object("Boat").Add_Component<Animator>();
    // A state may have no clip. Being the one state there is, Idle is also what the animator falls
    // back to when the default name does not exist.
    animator->controller.Add_State("Idle", nullptr);
    animator->controller.defaultState = "Sail";
    // An empty source name means the transition may start from any state.
    animator->controller.Add_Transition("", "Sunk", {{"Dead", true}});
  });
  EXPECT_TRUE(world.Log_Contains("default state 'Sail' does not exist"));
  EXPECT_TRUE(world.Log_Contains("transition to unknown state 'Sunk'"));
  EXPECT_TRUE(world.Log_Contains("undeclared parameter 'Dead'"));
  EXPECT_EQ(animator->Current_State(), "Idle");
  world.Step(5);  // and it carries on
}

TEST(Animator_Setup, FromAnyStateTakesItOnceAndThenStays) {
  Test_World world;
  Animator* animator = nullptr;
  int entries = 0;
  auto clip = std::make_shared<Animation_Clip>();
  clip->duration = 1;
  clip->Add_Curve("", Animated_Property::Local_Position).Key(0, Vec3(0)).Key(1, Vec3(0, -1, 0));
  world.Load([&](Scene& s) {
    animator = &s.Create_Object("Boat").Add_Component<Animator>();
    auto& c = animator->controller;
    c.Add_State("Idle", nullptr);
    c.Add_State("Dead", clip, false);
    c.Add_Bool("Dead");
    // "Dead" remains true, so the condition also holds while the animator is already in the target
    // state. The transition must not fire again there, or the clip would start over each frame.
    c.Add_Transition("", "Dead", {{"Dead", true}});
  });
  animator->Set_Bool("Dead", true);
  for (int i = 0; i < 60; ++i) {
    world.Step(1);
    // The limit of one and a half frames tells the entering frame, with a state time of at most
    // 1/60 s, from the one after it at 2/60 s. Re-entering on each step would count 60.
    if (animator->State_Time() < 1.5 / 60) ++entries;
  }
  EXPECT_EQ(entries, 1);  // entered once, not re-entered every frame
  EXPECT_NEAR(animator->transform().Local_Position().y, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace sortie::test
