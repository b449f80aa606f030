#include "platform/math/smooth_damp.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/time/time.h"

namespace sortie {
namespace {

// Smoothing time 1 s and dt 0.1 s: omega = 2, x = 0.2,
// k = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 1 / 1.22108 = 0.8189471.
// From 0 toward 10 at rest: change = -10, temp = (0 + 2 * -10) * 0.1 = -2,
// v = (0 + 2 * 2) * k = 3.2757886, out = 10 + (-10 - 2) * k = 0.1726341.
// Second step from there: change = -9.8273659, temp = -1.6378943,
// v = 6.5515773 * k = 5.3653956, out = 10 - 11.4652602 * k = 0.6105577.
constexpr float kFirst_Out = 0.1726341f, kFirst_Velocity = 3.2757886f;
constexpr float kSecond_Out = 0.6105577f, kSecond_Velocity = 5.3653956f;

TEST(Smooth_Damp, Steps_Match_Hand_Computed_Values) {
  float velocity = 0;
  float x = Smooth_Damp(0, 10, velocity, 1, kNo_Speed_Limit, 0.1f);
  EXPECT_NEAR(x, kFirst_Out, 1e-5f);
  EXPECT_NEAR(velocity, kFirst_Velocity, 1e-5f);
  x = Smooth_Damp(x, 10, velocity, 1, kNo_Speed_Limit, 0.1f);
  EXPECT_NEAR(x, kSecond_Out, 1e-5f);
  EXPECT_NEAR(velocity, kSecond_Velocity, 1e-5f);
}

TEST(Smooth_Damp, Moving_Down_Mirrors_Moving_Up) {
  float velocity = 0;
  const float x = Smooth_Damp(10, 0, velocity, 1, kNo_Speed_Limit, 0.1f);
  EXPECT_NEAR(x, 10 - kFirst_Out, 1e-5f);
  EXPECT_NEAR(velocity, -kFirst_Velocity, 1e-5f);
}

TEST(Smooth_Damp, Overshooting_Step_Stops_On_Target) {
  float velocity = 100;
  EXPECT_EQ(Smooth_Damp(0, 1, velocity, 1, kNo_Speed_Limit, 0.1f), 1);
  EXPECT_EQ(velocity, 0);
  velocity = -100;
  EXPECT_EQ(Smooth_Damp(0, -1, velocity, 1, kNo_Speed_Limit, 0.1f), -1);
  EXPECT_EQ(velocity, 0);
}

TEST(Smooth_Damp, Speed_Limit_Works_As_If_Target_Were_Closer) {
  // maxSpeed 10 with smoothing time 1 caps the distance at 10: a target 100
  // away gives the first step of a target 10 away.
  float velocity = 0;
  EXPECT_NEAR(Smooth_Damp(0, 100, velocity, 1, 10, 0.1f), kFirst_Out, 1e-5f);
  EXPECT_NEAR(velocity, kFirst_Velocity, 1e-5f);
}

TEST(Smooth_Damp, Approaches_Without_Passing_The_Target) {
  float velocity = 0, x = 0, previous = 0;
  for (int i = 0; i < 300; ++i) {
    x = Smooth_Damp(x, 10, velocity, 0.5f, kNo_Speed_Limit, 1.0f / 60);
    EXPECT_LE(x, 10);
    EXPECT_GE(x, previous);
    previous = x;
  }
  EXPECT_NEAR(x, 10, 1e-3f);
}

TEST(Smooth_Damp, Zero_Smoothing_Time_Arrives_At_Once) {
  // The cockpit view shrinks its smoothing time to 0 and keeps calling.
  float velocity = 0;
  const float x = Smooth_Damp(0, 10, velocity, 0, kNo_Speed_Limit, 1.0f / 60);
  EXPECT_FALSE(std::isnan(x) || std::isnan(velocity));
  EXPECT_NEAR(x, 10, 1e-3f);
}

TEST(Smooth_Damp, Zero_Dt_Leaves_Value_And_Velocity) {
  float velocity = 3;
  EXPECT_EQ(Smooth_Damp(2, 10, velocity, 1, kNo_Speed_Limit, 0), 2);
  EXPECT_EQ(velocity, 3);
}

TEST(Smooth_Damp, Vector_Matches_Scalar_Per_Component) {
  Vec3 velocity(0);
  const Vec3 x = Smooth_Damp(Vec3(0, 10, 5), Vec3(10, 0, 5), velocity, 1, kNo_Speed_Limit, 0.1f);
  EXPECT_NEAR(x.x, kFirst_Out, 1e-5f);
  EXPECT_NEAR(x.y, 10 - kFirst_Out, 1e-5f);
  EXPECT_NEAR(x.z, 5, 1e-6f);
  EXPECT_NEAR(velocity.x, kFirst_Velocity, 1e-5f);
  EXPECT_NEAR(velocity.y, -kFirst_Velocity, 1e-5f);
}

TEST(Smooth_Damp, Vector_Overshoot_Is_Judged_On_The_Whole_Vector) {
  // y runs past its target while x is far from done: the vector has not
  // overshot, so y is not held (a scalar smoothing of y alone would stop at 1).
  Vec3 velocity(0, 50, 0);
  const Vec3 x = Smooth_Damp(Vec3(0), Vec3(10, 1, 0), velocity, 1, kNo_Speed_Limit, 0.1f);
  EXPECT_GT(x.y, 1);
  EXPECT_LT(x.x, 10);
  // Past the target as a whole: stops on it.
  velocity = Vec3(100, 100, 0);
  EXPECT_EQ(Smooth_Damp(Vec3(0), Vec3(1, 1, 0), velocity, 1, kNo_Speed_Limit, 0.1f), Vec3(1, 1, 0));
  EXPECT_EQ(velocity, Vec3(0));
}

TEST(Smooth_Damp, Vector_Speed_Limit_Keeps_Direction) {
  Vec3 velocity(0);
  const Vec3 x = Smooth_Damp(Vec3(0), Vec3(100, 100, 0), velocity, 1, 10, 0.1f);
  EXPECT_NEAR(x.x, x.y, 1e-6f);
  EXPECT_NEAR(glm::length(x), kFirst_Out, 1e-5f);
}

TEST(Smooth_Damp, Angle_Takes_The_Shorter_Arc) {
  const struct {
    float current, target, equivalent;
  } cases[] = {{350, 10, 370}, {10, 350, -10}, {170, -170, 190}, {0, 720 + 30, 30}};
  for (const auto& c : cases) {
    float angleVelocity = 0, plainVelocity = 0;
    const float a = Smooth_Damp_Angle(c.current, c.target, angleVelocity, 0.5f, kNo_Speed_Limit, 0.1f);
    const float p = Smooth_Damp(c.current, c.equivalent, plainVelocity, 0.5f, kNo_Speed_Limit, 0.1f);
    EXPECT_FLOAT_EQ(a, p) << c.current << " -> " << c.target;
    EXPECT_FLOAT_EQ(angleVelocity, plainVelocity);
  }
}

TEST(Smooth_Damp, Angle_Settles_On_The_Unwrapped_Target) {
  float velocity = 0, bank = 350;
  for (int i = 0; i < 600; ++i) bank = Smooth_Damp_Angle(bank, 10, velocity, 0.5f, kNo_Speed_Limit, 1.0f / 60);
  EXPECT_NEAR(bank, 370, 1e-3f);
}

struct Smooth_Damp_Frame_Time : ::testing::Test {
  void SetUp() override {
    Time::Reset();
    Time::Begin_Frame(0.1);
  }
  void TearDown() override { Time::Reset(); }
};

TEST_F(Smooth_Damp_Frame_Time, Short_Forms_Use_The_Frame_Time) {
  ASSERT_FLOAT_EQ(Time::Delta_Time(), 0.1f);
  float velocity = 0;
  EXPECT_NEAR(Smooth_Damp(0, 10, velocity, 1), kFirst_Out, 1e-5f);
  Vec3 vectorVelocity(0);
  EXPECT_NEAR(Smooth_Damp(Vec3(0), Vec3(10, 0, 0), vectorVelocity, 1).x, kFirst_Out, 1e-5f);
  float angleVelocity = 0;
  EXPECT_NEAR(Smooth_Damp_Angle(350, 0, angleVelocity, 1), 350 + kFirst_Out, 1e-4f);
}

}  // namespace
}  // namespace sortie
