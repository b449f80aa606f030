/*
 * Checks the scalar, angle and vector helpers by running tables of inputs against results worked
 * out by hand. Most tests loop over a local array of cases and stream the inputs into the failure
 * message, so a failing row can be picked out. Angles are in degrees. Signed angles are also
 * checked by turning a vector with Angle_Axis, so both must agree on which way is positive.
 */
#include "platform/math/numeric.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/math/rotation.h"

namespace sortie {
namespace {

// One row for helpers taking three floats: a and b are the start and end, c is the step, or for
// Inverse_Lerp the value to locate between them.
struct Three_Case {
  float a, b, c, expected;
};

// The direction comes from b - a and c is only a distance, so 0 toward -10 by 4 gives -4. A step
// longer than the distance stops at b.
TEST(Numeric, Move_Toward_Reaches_Target_When_Step_Covers_Distance) {
  const Three_Case cases[] = {
      {0, 10, 3, 3},     {0, 10, 10, 10},  // a step equal to the distance arrives
      {0, 10, 11, 10},   {10, 0, 3, 7},    {0, -10, 4, -4},
      {5, 5, 0, 5},      {0, 1, 0, 0},     // no step, no move
      {0, 10, -1, -1},   // a negative step moves away, as the rule reads
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Move_Toward(c.a, c.b, c.c), c.expected) << c.a << " -> " << c.b << " by " << c.c;
}

// The lower end is excluded, so each odd half turn reads +180: -180 and 540 both do. Past the half
// turn the sign flips, as 190 - 360 = -170.
TEST(Numeric, Signed_Angle_Lies_In_Minus_180_Exclusive_To_180_Inclusive) {
  const struct {
    float a, expected;
  } cases[] = {
      {0, 0},     {180, 180},  {-180, 180}, {540, 180}, {-540, 180}, {190, -170},
      {-190, 170}, {360, 0},   {359, -1},   {720.5f, 0.5f}, {-0.5f, -0.5f}, {179.5f, 179.5f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Signed_Angle(c.a), c.expected) << c.a;
}

// Wraps b - a into the same half-open range: 1000 to 0 is -1000, plus three turns is 80. Swapping
// a and b negates the result except at a half turn, where both orders give +180.
TEST(Numeric, Delta_Angle_Is_Shortest_Signed_Turn) {
  const struct {
    float a, b, expected;
  } cases[] = {
      {0, 180, 180},   {0, -180, 180},  {0, 540, 180},  {0, -540, 180},  // half turns read +180
      {90, -90, 180},  {-90, 90, 180},  {10, 350, -20}, {350, 10, 20},   {0, 360, 0},
      {0, 720, 0},     {0, 181, -179},  {0, -181, 179}, {0, 179, 179},   {0, -179, -179},
      {1000, 0, 80},   {170, -170, 20}, {-170, 170, -20},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Delta_Angle(c.a, c.b), c.expected) << c.a << " -> " << c.b;
}

// The result is not wrapped, so callers can get values beyond 360. From 350 to 10 the delta is 20:
// a step of 21 returns b, 10, while a step of 20 returns 350 + 20 = 370, the same heading written
// differently.
TEST(Numeric, Move_Toward_Angle_Takes_Short_Way_And_Snaps_Only_Strictly_Inside_Step) {
  const Three_Case cases[] = {
      {350, 10, 21, 10},    // within reach: the target as given
      {350, 10, 20, 370},   // |delta| == step is not inside: a + delta, a whole turn off b
      {350, 10, 5, 355},    {10, 350, 5, 5},   {170, -170, 10, 180},
      {0, 180, 10, 10},     {0, -180, 10, 10},  // a half turn goes the positive way
      {30, 390, 5, 390},    // no turn needed: b itself, not wrapped
      {0, 0, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Move_Toward_Angle(c.a, c.b, c.c), c.expected) << c.a << " -> " << c.b << " by " << c.c;
}

// Negative zero compares equal to zero and must give 1, so reading the sign bit would fail here.
// There is no dead zone: -1e-30 still gives -1.
TEST(Numeric, Sign_Counts_Zero_As_Positive) {
  const struct {
    float x, expected;
  } cases[] = {{0.0f, 1}, {-0.0f, 1}, {1e-30f, 1}, {-1e-30f, -1}, {5, 1}, {-5, -1}};
  for (const auto& c : cases) EXPECT_EQ(Sign(c.x), c.expected) << c.x;
}

// Inputs need not be unit length. A zero vector has no direction and reads 0. The last four rows
// place the cut-off between products of 1e-16 and 1e-14.
TEST(Numeric, Angle_Between_Vectors) {
  const struct {
    Vec3 u, w;
    float expected;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 90},
      {{1, 0, 0}, {1, 0, 0}, 0},
      {{1, 0, 0}, {-1, 0, 0}, 180},
      {{1, 0, 0}, {1, 1, 0}, 45},
      {{0, 0, 5}, {0, 3, 3}, 45},
      {{0.1f, 0.2f, 0.3f}, {0.3f, 0.6f, 0.9f}, 0},  // rounding past 1 is clamped, not NaN
      {{0, 0, 0}, {1, 0, 0}, 0},
      // The cut-off is on the product of the lengths, not on each length.
      {{1e-8f, 0, 0}, {0, 1e-8f, 0}, 0},    // product 1e-16
      {{1e-7f, 0, 0}, {0, 1e-7f, 0}, 90},   // product 1e-14
      {{1e-10f, 0, 0}, {0, 1e-6f, 0}, 0},   // 1e-16
      {{1e-10f, 0, 0}, {0, 1e-4f, 0}, 90},  // 1e-14
  };
  for (const auto& c : cases) {
    const float angle = Angle_Between(c.u, c.w);
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_NEAR(angle, c.expected, 1e-3f) << c.u.x << "," << c.u.y << "," << c.u.z << " / " << c.w.x << ","
                                          << c.w.y << "," << c.w.z;
  }
}

TEST(Numeric, Angle_Between_Resolves_Small_Angles) {
  // The lock cone is compared against its edge; a float acos reads 0.01 degrees as 0.
  const Vec3 forward(0, 0, 1);
  // The cosine of 0.01 degrees is about 1 - 1.5e-8, closer to 1 than a float can tell apart, so
  // the angle would be lost. The tolerance below is one percent of the angle.
  const Vec3 offset = Angle_Axis(0.01f, {0, 1, 0}) * forward;
  EXPECT_NEAR(Angle_Between(forward, offset), 0.01f, 1e-4f);
}

// The plane form is unsigned too: (-1, -1) to (0, 1) has cosine -0.707, hence 135. A zero vector
// again gives exactly 0.
TEST(Numeric, Angle_Between_Plane_Vectors) {
  EXPECT_NEAR(Angle_Between(Vec2(1, 0), Vec2(0, 1)), 90, 1e-4f);
  EXPECT_NEAR(Angle_Between(Vec2(-1, -1), Vec2(0, 1)), 135, 1e-4f);
  EXPECT_EQ(Angle_Between(Vec2(0, 0), Vec2(0, 1)), 0);
}

TEST(Numeric, Signed_Angle_About_Axis_Matches_Angle_Axis) {
  const Vec3 up(0, 1, 0);
  EXPECT_NEAR(Signed_Angle(Vec3(0, 0, 1), Vec3(1, 0, 0), up), 90, 1e-4f);    // forward to right
  EXPECT_NEAR(Signed_Angle(Vec3(0, 0, 1), Vec3(-1, 0, 0), up), -90, 1e-4f);  // forward to left
  const struct {
    Vec3 from, to, axis;
  } cases[] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 0, 1}, {0.3f, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {0, 0, -1}, {1, 0, 0}},
      {{1, 0, 0}, {-1, 0.2f, 0}, {0, 0, 1}},
  };
  // Turning from by the returned angle must land on to, which checks size and sign together. This
  // works only because both vectors in each row are square to the axis. Both are normalised since
  // a rotation keeps length.
  for (const auto& c : cases) {
    const float angle = Signed_Angle(c.from, c.to, c.axis);
    const Vec3 turned = Angle_Axis(angle, c.axis) * glm::normalize(c.from);
    EXPECT_NEAR(glm::distance(turned, glm::normalize(c.to)), 0, 1e-4f) << angle;
  }
}

// Lerp holds its factor to 0..1, so a factor of 2 stops at 10, while Lerp_Unclamped carries on to
// 20.
TEST(Numeric, Lerp_Family) {
  EXPECT_FLOAT_EQ(Lerp(0, 10, 0.5f), 5);
  EXPECT_FLOAT_EQ(Lerp(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(Lerp(0, 10, 2), 10);
  EXPECT_FLOAT_EQ(Lerp(1, 1.5f, 30.0f / 60.0f), 1.25f);
  EXPECT_EQ(Lerp(Vec3(0), Vec3(10, 20, 30), 2), Vec3(10, 20, 30));
  EXPECT_FLOAT_EQ(Lerp_Unclamped(0, 10, 2), 20);
  EXPECT_FLOAT_EQ(Lerp_Unclamped(0, 10, -1), -10);
  // A descending range works too: (2.5 - 10) / (0 - 10) = 0.75. Equal ends give 0 instead of
  // dividing by zero.
  const Three_Case inverse[] = {{0, 10, 5, 0.5f}, {0, 10, 20, 1}, {0, 10, -5, 0}, {5, 5, 5, 0}, {10, 0, 2.5f, 0.75f}};
  for (const auto& c : inverse) EXPECT_FLOAT_EQ(Inverse_Lerp(c.a, c.b, c.c), c.expected);
  EXPECT_EQ(Clamp01(-0.1f), 0);
  EXPECT_EQ(Clamp01(1.1f), 1);
  EXPECT_EQ(Clamp01(0.25f), 0.25f);
}

// Negative input wraps upward, -10 + 360 = 350, where std::fmod would keep -10. The length itself
// is excluded, so 720 gives 0, and a zero length gives 0.
TEST(Numeric, Repeat_Wraps_Into_Length) {
  const struct {
    float t, length, expected;
  } cases[] = {{370, 360, 10}, {-10, 360, 350}, {720, 360, 0}, {2.5f, 1, 0.5f}, {5, 0, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Repeat(c.t, c.length), c.expected) << c.t << " in " << c.length;
}

// The step is measured along the straight line, not per component: (3, 4, 0) is 5 long, so a step
// of 1 gives (0.6, 0.8, 0). Equal points have no direction to normalise and must come back
// unchanged.
TEST(Numeric, Vector_Move_Toward) {
  const struct {
    Vec3 from, to;
    float d;
    Vec3 expected;
  } cases[] = {
      {{0, 0, 0}, {3, 4, 0}, 1, {0.6f, 0.8f, 0}},
      {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},
      {{0, 0, 0}, {3, 4, 0}, 6, {3, 4, 0}},
      {{1, 1, 1}, {1, 1, 1}, 0, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    const Vec3 r = Move_Toward(c.from, c.to, c.d);
    EXPECT_NEAR(glm::distance(r, c.expected), 0, 1e-6f) << r.x << "," << r.y << "," << r.z;
  }
}

// The normal need not be unit length: for (0, 2, 0) the factor is 4 / 4 = 1, which removes (0, 2,
// 0). A zero normal removes nothing.
TEST(Numeric, Project_On_Plane_Removes_Normal_Part) {
  EXPECT_EQ(Project_On_Plane({1, 2, 3}, {0, 2, 0}), Vec3(1, 0, 3));
  EXPECT_EQ(Project_On_Plane({1, 2, 3}, {0, 0, 0}), Vec3(1, 2, 3));
  const Vec3 n = glm::normalize(Vec3(1, 1, 0));
  EXPECT_NEAR(glm::dot(Project_On_Plane({3, -1, 2}, n), n), 0, 1e-6f);
}

}  // namespace
}  // namespace sortie
