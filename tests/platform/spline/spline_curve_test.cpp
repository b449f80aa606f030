/*
 * Samples curves by distance travelled and checks position, unit tangent and length against shapes
 * whose answers are known. Straight lines give exact values, while rings and bent lists are
 * checked through properties: equal steps, passing through the points, clamping or wrapping at the
 * ends. Many tests run the same points open and closed, since the two differ in the segment back
 * to the start and in how distances outside the length are treated. Lists with no points or with
 * repeated ones must still give finite results.
 */
#include "platform/spline/spline_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace sortie {
namespace {

void Expect_Near(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Points lie in the XZ plane and start on +z, turning towards +x: Ring(6, 20) begins (0, 0, 20),
// (17.3, 0, 10). The first point is not repeated at the end; closing the ring is left to the
// curve.
std::vector<Vec3> Ring(int n, float radius) {
  std::vector<Vec3> points;
  for (int i = 0; i < n; ++i) {
    const float a = 6.2831853f * float(i) / float(n);
    points.emplace_back(radius * std::sin(a), 0.0f, radius * std::cos(a));
  }
  return points;
}

TEST(Spline_Curve, AStraightRunOfPointsIsTheLineMeasuredInItsOwnUnits) {
  // Unevenly spaced points on one line: the centripetal knots must not bend it.
  const Spline_Curve curve({{0, 0, 0}, {0, 0, 3}, {0, 0, 20}}, false);
  EXPECT_NEAR(curve.Length(), 20.0f, 1e-3f);
  // The distances take in the start, the middle point at 3 and places inside both the short and
  // the long segment. On this line the distance is itself the z coordinate.
  for (float d : {0.0f, 1.5f, 3.0f, 7.0f, 19.0f}) {
    const Spline_Sample s = curve.Evaluate(d);
    Expect_Near(s.position, Vec3(0, 0, d), 1e-3f);
    Expect_Near(s.tangent, Vec3(0, 0, 1), 1e-4f);
  }
}

TEST(Spline_Curve, EqualStepsOfDistanceAreEqualStepsAlongTheCurve) {
  // Points crowded on one side of the ring: a curve stepped by its own
  // parameter would race through the sparse side.
  std::vector<Vec3> points = {{0, 0, 50}, {20, 0, 45}, {30, 0, 40}, {50, 0, 0}, {0, 0, -50}, {-50, 0, 0}};
  const Spline_Curve curve(points, true);
  const int steps = 200;
  const float step = curve.Length() / steps;
  for (int i = 0; i < steps; ++i) {
    // A chord is slightly shorter than the arc it spans, which the 2 percent tolerance allows for
    // at 200 steps. The last sample falls at about Length(), where a closed curve is back at its
    // start, so wrapping does no harm.
    const float chord = glm::length(curve.Evaluate(step * (i + 1)).position - curve.Evaluate(step * i).position);
    EXPECT_NEAR(chord, step, step * 0.02f) << "at step " << i;
  }
}

TEST(Spline_Curve, PassesThroughEveryAuthoredPoint) {
  const std::vector<Vec3> points = {{0, 0, 0}, {10, 5, 10}, {0, 10, 25}, {-10, 0, 30}};
  for (bool closed : {false, true}) {
    const Spline_Curve curve(points, closed);
    for (const Vec3& p : points) {
      float nearest = 1e9f;
      // Samples lie 0.01 apart, so a point on the curve is within about 0.01 of one, even at the
      // open end where the last step may fall short. That stays under the 0.02 limit.
      for (float d = 0; d <= curve.Length(); d += 0.01f)
        nearest = std::min(nearest, glm::length(curve.Evaluate(d).position - p));
      EXPECT_LT(nearest, 0.02f) << "closed " << closed;
    }
  }
}

TEST(Spline_Curve, OpenCurvesClampAndClosedOnesWrap) {
  const std::vector<Vec3> points = Ring(6, 20);
  const Spline_Curve open(points, false);
  Expect_Near(open.Evaluate(-5).position, points.front(), 1e-4f);
  Expect_Near(open.Evaluate(open.Length() + 5).position, points.back(), 1e-4f);

  const Spline_Curve closed(points, true);
  const float length = closed.Length();
  EXPECT_GT(length, open.Length());  // the closing segment back to the start
  Expect_Near(closed.Evaluate(0).position, points.front(), 1e-4f);
  Expect_Near(closed.Evaluate(length).position, points.front(), 1e-3f);
  // Neighbouring points are 20 apart, so the closed curve is at least 120 long and these distances
  // all stay within one lap. Going back 3 from the start must land where length - 3 does.
  for (float d : {3.0f, 40.0f, 99.0f}) {
    Expect_Near(closed.Evaluate(length + d).position, closed.Evaluate(d).position, 1e-3f);
    Expect_Near(closed.Evaluate(-d).position, closed.Evaluate(length - d).position, 1e-3f);
  }
}

TEST(Spline_Curve, TangentPointsTheWayTheCurveGoes) {
  const std::vector<Vec3> points = {{0, 0, 0}, {10, 5, 10}, {0, 10, 25}, {-10, 0, 30}};
  for (bool closed : {false, true}) {
    const Spline_Curve curve(points, closed);
    // Keeping 0.05 away from both ends leaves room for the samples 0.02 before and after, which on
    // an open curve would otherwise be clamped.
    for (float d = 0.05f; d < curve.Length() - 0.05f; d += curve.Length() / 37) {
      const Spline_Sample s = curve.Evaluate(d);
      const Vec3 ahead = glm::normalize(curve.Evaluate(d + 0.02f).position - curve.Evaluate(d - 0.02f).position);
      EXPECT_NEAR(glm::length(s.tangent), 1.0f, 1e-4f);
      // A dot product above 0.999 between unit vectors means they are less than about 2.6 degrees
      // apart.
      EXPECT_GT(glm::dot(s.tangent, ahead), 0.999f) << "at " << d << " closed " << closed;
    }
  }
}

TEST(Spline_Curve, DegeneratePointListsGiveFiniteAnswers) {
  struct Case {
    const char* what;
    std::vector<Vec3> points;
    bool closed;
    Vec3 expected;
  };
  const Case cases[] = {
      {"no points", {}, false, Vec3(0)},
      {"one point", {{1, 2, 3}}, true, Vec3(1, 2, 3)},
      {"one point repeated", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, false, Vec3(1, 2, 3)},
  };
  for (const Case& c : cases) {
    const Spline_Curve curve(c.points, c.closed);
    EXPECT_EQ(curve.Length(), 0.0f) << c.what;
    for (float d : {0.0f, 5.0f, -5.0f}) {
      const Spline_Sample s = curve.Evaluate(d);
      // A tolerance of zero asks for the exact value. With no direction to take from the points,
      // the tangent falls back to +z, so callers still get a unit vector.
      Expect_Near(s.position, c.expected, 0);
      Expect_Near(s.tangent, Vec3(0, 0, 1), 0);
    }
  }
  // Repeats inside a longer list are dropped rather than dividing by zero.
  const Spline_Curve repeats({{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {10, 0, 10}}, false);
  // Two of the five points repeat the one before them, which leaves three.
  EXPECT_EQ(repeats.Points().size(), 3u);
  for (float d = 0; d <= repeats.Length(); d += 0.5f) {
    const Spline_Sample s = repeats.Evaluate(d);
    EXPECT_TRUE(std::isfinite(s.position.x) && std::isfinite(s.tangent.x)) << "at " << d;
  }
  // A closed list that repeats its first point at the end is the same ring.
  std::vector<Vec3> ring = Ring(5, 10);
  const Spline_Curve plain(ring, true);
  // If kept, this sixth point would make the closing segment zero long; the equal lengths show
  // that it is dropped.
  ring.push_back(ring.front());
  const Spline_Curve repeated(ring, true);
  EXPECT_NEAR(repeated.Length(), plain.Length(), 1e-4f);
}

}  // namespace
}  // namespace sortie
