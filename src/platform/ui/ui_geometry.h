#pragma once
// Small 2D geometry of the user interface: a rectangle in an object's own
// units and the affine map from those units to screen pixels.
#include <array>

#include "platform/math/types.h"

namespace sortie {

// A rectangle in an object's local units; the origin is the object's pivot.
struct Rect_Box {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Point_At(Vec2 normalized) const { return min + Size() * normalized; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// p_screen = origin + x * xAxis + y * yAxis: the x/y part of a transform's
// world matrix (user-interface world space is screen pixels).
struct Affine_2D {
  Vec2 origin{0, 0};
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};

  static Affine_2D From_Matrix(const Mat4& m) { return {Vec2(m[3]), Vec2(m[0]), Vec2(m[1])}; }
  Vec2 Apply(Vec2 p) const { return origin + p.x * xAxis + p.y * yAxis; }
  Vec2 Apply_Linear(Vec2 v) const { return v.x * xAxis + v.y * yAxis; }
  float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
  bool Is_Invertible() const { return glm::abs(Determinant()) > 1e-12f; }
  // Callers check Is_Invertible first (a widget scaled to zero covers nothing).
  Vec2 Inverse_Apply(Vec2 p) const {
    const Vec2 d = p - origin;
    const float det = Determinant();
    return Vec2((d.x * yAxis.y - d.y * yAxis.x) / det, (xAxis.x * d.y - xAxis.y * d.x) / det);
  }
  // A direction normal to a line in local units, as a normal in screen space.
  Vec2 Map_Normal(Vec2 n) const {
    // inverse transpose of the linear part, up to a positive factor
    const float det = Determinant();
    const Vec2 m(n.x * yAxis.y - n.y * xAxis.y, -n.x * yAxis.x + n.y * xAxis.x);
    return det < 0 ? -m : m;
  }
  bool Is_Axis_Aligned() const { return glm::abs(xAxis.y) < 1e-6f && glm::abs(yAxis.x) < 1e-6f; }
  std::array<Vec2, 4> Corners(const Rect_Box& b) const {
    return {Apply(b.min), Apply(Vec2(b.max.x, b.min.y)), Apply(b.max), Apply(Vec2(b.min.x, b.max.y))};
  }
};

}  // namespace sortie
