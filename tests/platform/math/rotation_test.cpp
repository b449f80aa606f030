#include "platform/math/rotation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

namespace sortie {
namespace {

// q and -q are the same rotation; compare what they do, not their components.
::testing::AssertionResult Same_Rotation(const Quat& a, const Quat& b, float degrees = 0.01f) {
  const float angle = Angle(a, b);
  if (angle <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

::testing::AssertionResult Near(Vec3 a, Vec3 b, float tolerance = 1e-5f) {
  if (glm::distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

const Vec3 kForward(0, 0, 1), kUp(0, 1, 0), kRight(1, 0, 0);

TEST(Rotation, Positive_Pitch_Lowers_The_Nose) {
  EXPECT_LT((Euler(10, 0, 0) * kForward).y, 0);
  EXPECT_TRUE(Near(Euler(90, 0, 0) * kForward, {0, -1, 0}));
}

TEST(Rotation, Positive_Heading_Turns_Right) {
  EXPECT_GT((Euler(0, 10, 0) * kForward).x, 0);
  EXPECT_TRUE(Near(Euler(0, 90, 0) * kForward, kRight));
}

TEST(Rotation, Positive_Bank_Raises_The_Right_Wing) {
  EXPECT_GT((Euler(0, 0, 10) * kRight).y, 0);
  EXPECT_TRUE(Near(Euler(0, 0, 90) * kRight, kUp));
}

TEST(Rotation, Heading_Is_Applied_Last_About_The_Parent_Axes) {
  const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2;
  // Pitched down 30 and heading 90: the nose points right and down. Pitching
  // about the world x after turning would leave the nose level.
  EXPECT_TRUE(Near(Euler(30, 90, 0) * kForward, {c30, -s30, 0}));
  // Banked 30 and heading 90: the wing is still raised by 30 whatever the heading.
  EXPECT_TRUE(Near(Euler(0, 90, 30) * kRight, {0, s30, -c30}));
  // Bank is applied first, so a banked aircraft pitching down still dives along its heading.
  EXPECT_TRUE(Near(Euler(30, 0, 45) * kForward, {0, -s30, c30}));
}

TEST(Rotation, Euler_Angles_Reads_Back_Each_In_0_To_360) {
  const struct {
    Vec3 in, out;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 0, 0}, {0, 0, 0}},
      {{45, 370, 0}, {45, 10, 0}},
      // At pitch +-90 bank reads 0 and heading carries the turn: heading - bank
      // nose down, heading + bank nose up.
      {{90, 30, 40}, {90, 350, 0}},
      {{-90, 30, 40}, {270, 70, 0}},
      {{90, 0, 0}, {90, 0, 0}},
  };
  for (const auto& c : cases) {
    const Vec3 r = Euler_Angles(Euler(c.in));
    for (int i = 0; i < 3; ++i) {
      // 0 and 360 are one angle; accept either next to the wrap.
      const float diff = std::fabs(std::remainder(r[i] - c.out[i], 360.0f));
      EXPECT_LT(diff, 2e-3f) << "angle " << i << " of (" << c.in.x << ", " << c.in.y << ", " << c.in.z
                             << ") read " << r[i];
      EXPECT_GE(r[i], 0);
      EXPECT_LT(r[i], 360);
    }
  }
}

TEST(Rotation, Euler_Round_Trip_Gives_The_Same_Rotation) {
  const Vec3 cases[] = {
      {0, 0, 0},       {10, 20, 30},    {350, 10, 5},    {-45, 200, -170}, {120, 0, 0},
      {180, 0, 0},     {0, 0, 180},     {170, 80, 260},  {90, 0, 0},       {-90, 0, 0},
      {90, 30, 40},    {-90, 30, 40},   {270, 10, 20},   {89.99f, 10, 20}, {-89.99f, 10, 20},
      {90.01f, 10, 20}, {89.9f, 123, 321}, {45, 45, 45},
  };
  for (const Vec3& angles : cases) {
    const Quat q = Euler(angles);
    EXPECT_TRUE(Same_Rotation(Euler(Euler_Angles(q)), q, 0.02f))
        << "(" << angles.x << ", " << angles.y << ", " << angles.z << ")";
  }
}

TEST(Rotation, Euler_Round_Trip_Holds_Right_Next_To_Straight_Up_And_Down) {
  // A float reading of the matrix is off by a tenth of a degree here, which the
  // wings-levelling and the gun set-up would then write back.
  float worst = 0;
  for (float centre : {90.0f, -90.0f})
    for (int i = -500; i <= 500; ++i)
      for (const Vec2 yz : {Vec2(0, 0), Vec2(10, 20), Vec2(123, 321)}) {
        const Quat q = Euler(centre + i * 0.001f, yz.x, yz.y);
        worst = std::max(worst, Angle(Euler(Euler_Angles(q)), q));
      }
  EXPECT_LT(worst, 0.005f);
}

TEST(Rotation, Euler_Angles_Of_An_Unnormalised_Rotation) {
  const Quat q = Euler(10, 20, 30);
  EXPECT_TRUE(Near(Euler_Angles(q * 3.0f), Euler_Angles(q), 1e-3f));
}

TEST(Rotation, Look_Rotation_Points_Forward_With_Up_Toward_Hint) {
  const struct {
    Vec3 forward, up;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1}, {0, 1, 0}},
      {{3, -2, 5}, {0, 1, 0}},
      {{0, 0, 1}, {1, 1, 0}},
      {{1, 1, 1}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    const Quat q = Look_Rotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(q), 1, 1e-5f);
    EXPECT_TRUE(Near(q * kForward, glm::normalize(c.forward)));
    // The right axis is square to the hint and the up axis leans toward it.
    EXPECT_NEAR(glm::dot(q * kRight, c.up), 0, 1e-5f);
    EXPECT_GT(glm::dot(q * kUp, c.up), 0);
  }
  // Up in the plane of forward and hint.
  EXPECT_TRUE(Near(Look_Rotation(kForward, {1, 1, 0}) * kUp, glm::normalize(Vec3(1, 1, 0))));
}

TEST(Rotation, Look_Rotation_Along_The_Up_Hint_Pitches_Without_Rolling) {
  for (const Vec3 f : {Vec3(0, 1, 0), Vec3(0, -3, 0), Vec3(0, 1e-3f, 0)}) {
    const Quat q = Look_Rotation(f);
    EXPECT_TRUE(Near(q * kForward, glm::normalize(f)));
    EXPECT_TRUE(Near(q * kRight, kRight));
  }
  // Hint along forward in general, or no hint at all: still a rotation with that forward.
  for (const auto& [f, up] : {std::pair{Vec3(1, 0, 0), Vec3(2, 0, 0)}, std::pair{Vec3(0, 0, -1), Vec3(0, 0, 1)},
                              std::pair{Vec3(1, 2, 3), Vec3(0, 0, 0)}}) {
    const Quat q = Look_Rotation(f, up);
    EXPECT_NEAR(glm::length(q), 1, 1e-5f);
    EXPECT_TRUE(Near(q * kForward, glm::normalize(f)));
  }
}

TEST(Rotation, Look_Rotation_Of_Zero_Forward_Is_Identity) {
  EXPECT_EQ(Look_Rotation(Vec3(0)), Identity_Rotation());
}

TEST(Rotation, From_To_Rotation_Turns_One_Direction_Onto_Another) {
  const struct {
    Vec3 from, to;
  } cases[] = {{{0, 0, 1}, {1, 0, 0}}, {{0, 0, 2}, {0, 0, -5}}, {{1, 2, 3}, {-3, 1, 0}}, {{0, 1, 0}, {0, 1, 0}}};
  for (const auto& c : cases)
    EXPECT_TRUE(Near(From_To_Rotation(c.from, c.to) * glm::normalize(c.from), glm::normalize(c.to)));
  EXPECT_EQ(From_To_Rotation(Vec3(0), kForward), Identity_Rotation());
}

TEST(Rotation, Angle_Between_Rotations) {
  const struct {
    Quat a, b;
    float expected;
  } cases[] = {
      {Identity_Rotation(), Angle_Axis(30, kRight), 30},
      {Angle_Axis(30, kRight), -Angle_Axis(30, kRight), 0},  // the same rotation
      {Identity_Rotation(), Angle_Axis(270, kUp), 90},       // the short way round
      {Identity_Rotation(), Angle_Axis(0.01f, kRight), 0.01f},
      {Angle_Axis(10, kUp), Angle_Axis(50, kUp), 40},
  };
  for (const auto& c : cases) EXPECT_NEAR(Angle(c.a, c.b), c.expected, 1e-3f);
}

struct Blend_Fixture : ::testing::Test {
  const Quat from = Identity_Rotation();
  const Quat to = Angle_Axis(90, kUp);
};

TEST_F(Blend_Fixture, Blend_Clamps_Factor) {
  EXPECT_TRUE(Same_Rotation(Blend_Rotations(from, to, 2), to));
  EXPECT_TRUE(Same_Rotation(Blend_Rotations(from, to, -1), from));
  EXPECT_TRUE(Same_Rotation(Slerp_Rotations(from, to, 2), to));
  EXPECT_TRUE(Same_Rotation(Slerp_Rotations(from, to, -1), from));
}

TEST_F(Blend_Fixture, Blend_Is_Normalised_Linear_And_Slerp_Is_Even) {
  EXPECT_TRUE(Same_Rotation(Blend_Rotations(from, to, 0.5f), Angle_Axis(45, kUp)));
  EXPECT_NEAR(glm::length(Blend_Rotations(from, to, 0.3f)), 1, 1e-6f);
  // Off the midpoint the two differ: the linear blend lags at a quarter.
  EXPECT_NEAR(Angle(from, Slerp_Rotations(from, to, 0.25f)), 22.5f, 1e-3f);
  const float linear = 2 * std::atan2(0.25f * std::sqrt(0.5f), 0.75f + 0.25f * std::sqrt(0.5f)) * kRad_To_Deg;
  EXPECT_NEAR(Angle(from, Blend_Rotations(from, to, 0.25f)), linear, 1e-3f);
}

TEST_F(Blend_Fixture, Blends_Take_The_Short_Way_When_Target_Is_Negated) {
  EXPECT_TRUE(Same_Rotation(Blend_Rotations(from, -to, 0.5f), Angle_Axis(45, kUp)));
  EXPECT_TRUE(Same_Rotation(Slerp_Rotations(from, -to, 0.25f), Angle_Axis(22.5f, kUp)));
  // 350 degrees one way is 10 the other.
  const Quat nearlyFull = Angle_Axis(350, kUp);
  EXPECT_TRUE(Same_Rotation(Blend_Rotations(from, nearlyFull, 0.5f), Angle_Axis(-5, kUp)));
  EXPECT_TRUE(Same_Rotation(Slerp_Rotations(from, nearlyFull, 0.5f), Angle_Axis(-5, kUp)));
}

TEST_F(Blend_Fixture, Slerp_Between_Nearly_Equal_Rotations_Is_Finite) {
  const Quat close = Angle_Axis(0.001f, kUp);
  const Quat r = Slerp_Rotations(from, close, 0.5f);
  EXPECT_FALSE(std::isnan(r.w));
  EXPECT_NEAR(glm::length(r), 1, 1e-6f);
}

TEST_F(Blend_Fixture, Rotate_Towards_Limits_The_Turn) {
  EXPECT_TRUE(Same_Rotation(Rotate_Towards(from, to, 30), Angle_Axis(30, kUp)));
  EXPECT_TRUE(Same_Rotation(Rotate_Towards(from, to, 90), to));
  EXPECT_TRUE(Same_Rotation(Rotate_Towards(from, to, 500), to));
  EXPECT_TRUE(Same_Rotation(Rotate_Towards(from, from, 0), from));
  EXPECT_TRUE(Same_Rotation(Rotate_Towards(from, -to, 30), Angle_Axis(30, kUp)));
}

}  // namespace
}  // namespace sortie
