#pragma once
// A smooth curve through authored points (centripetal Catmull-Rom, which never
// loops or overshoots between close points), open or closed, evaluated by
// distance along it. Distances come from a lookup table of the arc length built
// once when the points are set, so evaluation is a binary search and one
// curve sample.
#include <utility>
#include <vector>

#include "platform/math/types.h"

namespace sortie {

struct Spline_Sample {
  Vec3 position{0};
  Vec3 tangent{0, 0, 1};  // unit length, in the direction of increasing distance
};

class Spline_Curve {
 public:
  Spline_Curve() = default;
  Spline_Curve(std::vector<Vec3> points, bool closed) { Set(std::move(points), closed); }

  // Repeated neighbouring points (and, when closed, a last point equal to the
  // first) are dropped: they carry no direction and would divide by zero.
  void Set(std::vector<Vec3> points, bool closed);

  const std::vector<Vec3>& Points() const { return points; }
  bool Is_Closed() const { return closed; }
  float Length() const { return distances.empty() ? 0.0f : distances.back(); }

  // An open curve clamps the distance to 0..Length; a closed one wraps it.
  // Fewer than two points give the single point (or the origin) facing +z.
  Spline_Sample Evaluate(float distance) const;

  static constexpr int kSamples_Per_Segment = 64;

 private:
  int Segment_Count() const;
  // The curve on segment `segment` (from point segment to segment + 1) at u in 0..1.
  Vec3 Point_On_Segment(int segment, float u) const;
  Vec3 Tangent_On_Segment(int segment, float u) const;
  const Vec3& Point_Wrapped(int index) const;

  std::vector<Vec3> points;
  bool closed = false;
  // distances[k]: arc length from the start to segment k / kSamples, u = k % kSamples.
  std::vector<float> distances;
};

}  // namespace sortie
