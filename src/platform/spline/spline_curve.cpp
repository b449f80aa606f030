/*
 * Turns a list of points into a smooth curve that can be sampled by distance. Set filters the
 * points, then walks the curve in short straight steps and stores the running length. Evaluate
 * searches that table for the step holding a distance and converts it to a segment and a fraction
 * u, from which the segment functions compute position and direction.
 */
#include "platform/spline/spline_curve.h"

#include <algorithm>
#include <cmath>

namespace sortie {

namespace {
// Knot spacing of the centripetal form: the square root of the chord length.
// The floor keeps nearly coincident points from dividing by zero.
float Knot_Interval(const Vec3& a, const Vec3& b) {
  return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}
}  // namespace

void Spline_Curve::Set(std::vector<Vec3> newPoints, bool isClosed) {
  points.clear();
  for (const Vec3& p : newPoints)
    if (points.empty() || glm::length(p - points.back()) > 1e-6f) points.push_back(p);
  if (isClosed && points.size() > 1 && glm::length(points.back() - points.front()) <= 1e-6f) points.pop_back();
  closed = isClosed && points.size() > 1;

  // Cleared before the early return, so with fewer than two points Length reads 0 and Evaluate
  // takes its fallback.
  distances.clear();
  const int segments = Segment_Count();
  if (segments == 0) return;
  distances.reserve(segments * kSamples_Per_Segment + 1);
  distances.push_back(0.0f);
  Vec3 previous = points.front();
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= kSamples_Per_Segment; ++k) {
      const Vec3 p = Point_On_Segment(s, float(k) / kSamples_Per_Segment);
      distances.push_back(distances.back() + glm::length(p - previous));
      previous = p;
    }
  }
}

int Spline_Curve::Segment_Count() const {
  const int n = int(points.size());
  if (n < 2) return 0;
  return closed ? n : n - 1;
}

const Vec3& Spline_Curve::Point_Wrapped(int index) const {
  const int n = int(points.size());
  // The remainder of a negative index is negative in C++, hence the second wrap: with n = 4, index
  // -1 gives -1 + 4 = 3.
  return points[((index % n) + n) % n];
}

Vec3 Spline_Curve::Point_On_Segment(int segment, float u) const {
  const int n = int(points.size());
  const Vec3& p1 = Point_Wrapped(segment);
  const Vec3& p2 = Point_Wrapped(segment + 1);
  // An open curve gets mirrored end points, so it leaves its ends heading
  // straight at its neighbours.
  const Vec3 p0 = (closed || segment > 0) ? Point_Wrapped(segment - 1) : 2.0f * p1 - p2;
  const Vec3 p3 = (closed || segment + 2 < n) ? Point_Wrapped(segment + 2) : 2.0f * p2 - p1;

  const float t0 = 0.0f;
  const float t1 = t0 + Knot_Interval(p0, p1);
  const float t2 = t1 + Knot_Interval(p1, p2);
  const float t3 = t2 + Knot_Interval(p2, p3);
  // Maps u onto the middle knot span, so u = 0 lands on p1 and u = 1 on p2.
  const float t = t1 + (t2 - t1) * u;

  // Repeated linear blends narrow four points to one. The floor in Knot_Interval keeps the knots
  // increasing, so these divisors stay above zero.
  const Vec3 a1 = ((t1 - t) * p0 + (t - t0) * p1) / (t1 - t0);
  const Vec3 a2 = ((t2 - t) * p1 + (t - t1) * p2) / (t2 - t1);
  const Vec3 a3 = ((t3 - t) * p2 + (t - t2) * p3) / (t3 - t2);
  const Vec3 b1 = ((t2 - t) * a1 + (t - t0) * a2) / (t2 - t0);
  const Vec3 b2 = ((t3 - t) * a2 + (t - t1) * a3) / (t3 - t1);
  return ((t2 - t) * b1 + (t - t1) * b2) / (t2 - t1);
}

Vec3 Spline_Curve::Tangent_On_Segment(int segment, float u) const {
  // Half a table step to either side; at a segment's ends the clamps make the difference
  // one-sided.
  const float h = 0.5f / kSamples_Per_Segment;
  const float a = std::max(0.0f, u - h);
  const float b = std::min(1.0f, u + h);
  Vec3 d = Point_On_Segment(segment, b) - Point_On_Segment(segment, a);
  if (glm::length(d) < 1e-7f) d = Point_Wrapped(segment + 1) - Point_Wrapped(segment);
  return glm::normalize(d);
}

Spline_Sample Spline_Curve::Evaluate(float distance) const {
  if (distances.empty()) return {points.empty() ? Vec3(0) : points.front(), Vec3(0, 0, 1)};
  const float length = Length();
  if (closed && length > 0) {
    distance = std::fmod(distance, length);
    if (distance < 0) distance += length;
  } else {
    distance = std::clamp(distance, 0.0f, length);
  }
  // The last table entry at or before the distance.
  const auto after = std::upper_bound(distances.begin(), distances.end(), distance);
  int k = int(after - distances.begin()) - 1;
  // At the full length the search yields the last entry, which has no successor. With one segment
  // (65 entries) k goes from 64 to 63, within becomes 1 and u is 64 / 64 = 1.
  k = std::clamp(k, 0, int(distances.size()) - 2);
  const float span = distances[k + 1] - distances[k];
  const float within = span > 0 ? (distance - distances[k]) / span : 0.0f;
  const int segment = k / kSamples_Per_Segment;
  const float u = (float(k % kSamples_Per_Segment) + within) / kSamples_Per_Segment;
  return {Point_On_Segment(segment, u), Tangent_On_Segment(segment, u)};
}

}  // namespace sortie
