/*
 * Finds the first moment a point moving in a straight line enters a shape. The ray tests take a
 * start p and a whole displacement d, so t is a fraction of d from 0 to 1, to be read only after a
 * true return. Rounded shapes are split into simpler parts, capsules resting on the ball test, and
 * the earliest hit among the parts wins. The closest-point helpers work without motion, and the
 * triangle one also decides whether a start already lies within the radius.
 */
#include "platform/physics/ray_tests.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/aabb.h"

namespace sortie {

// Solves |m + d * t| = radius with b as half the usual linear term, so no factors of 2 or 4
// appear. With m = (-3, 0, 0), d = (4, 0, 0) and radius 1: c = 8, b = -12, a = 16, the
// discriminant is 16 and t = (12 - 4) / 16 = 0.5. A start inside or on the ball gives 0.
bool Ray_Sphere(Vec3 p, Vec3 d, Vec3 center, float radius, float& t) {
  const Vec3 m = p - center;
  const float c = glm::dot(m, m) - radius * radius;
  if (c <= 0.0f) {
    t = 0.0f;
    return true;
  }
  const float b = glm::dot(m, d);
  // A zero d also leaves here, since b is then 0, before the division by a.
  if (b >= 0.0f) return false;  // outside and moving away
  const float a = glm::dot(d, d);
  const float discriminant = b * b - a * c;
  if (discriminant < 0.0f) return false;
  const float root = (-b - std::sqrt(discriminant)) / a;
  if (root > 1.0f) return false;
  t = std::max(0.0f, root);
  return true;
}

bool Ray_Capsule(Vec3 p, Vec3 d, Vec3 a, Vec3 b, float radius, float& t) {
  // The capsule is a cylinder with a ball on each end: the first entry is the
  // first entry into any of the three.
  float best = INFINITY;
  float tb;
  if (Ray_Sphere(p, d, a, radius, tb)) best = std::min(best, tb);
  if (Ray_Sphere(p, d, b, radius, tb)) best = std::min(best, tb);
  const Vec3 axis = b - a;
  const float axis2 = glm::dot(axis, axis);
  // With both ends at one point the ball tests have covered everything, and dividing by axis2
  // would blow up.
  if (axis2 > 1e-12f) {
    const Vec3 m = p - a;
    // Dropping the parts along the axis turns the endless cylinder into a circle test.
    const Vec3 mPerp = m - axis * (glm::dot(m, axis) / axis2);
    const Vec3 dPerp = d - axis * (glm::dot(d, axis) / axis2);
    const float qa = glm::dot(dPerp, dPerp);
    const float qb = glm::dot(mPerp, dPerp);
    const float qc = glm::dot(mPerp, mPerp) - radius * radius;
    auto On_Body = [&](float tt) {
      // The place along the axis scaled by axis2, so 0 is end a and axis2 is end b, with no
      // division.
      const float s = glm::dot(m + d * tt, axis);
      return s >= 0.0f && s <= axis2;
    };
    // From inside the endless cylinder but beyond its ends, the capsule can only be entered
    // through a ball, already tested above.
    if (qc <= 0.0f) {
      if (On_Body(0.0f)) best = 0.0f;  // starts inside the body
    } else if (qa > 1e-20f && qb < 0.0f) {
      const float discriminant = qb * qb - qa * qc;
      if (discriminant >= 0.0f) {
        const float root = (-qb - std::sqrt(discriminant)) / qa;
        if (root >= 0.0f && root <= 1.0f && On_Body(root)) best = std::min(best, root);
      }
    }
  }
  if (best > 1.0f) return false;
  t = best;
  return true;
}

namespace {
bool Ray_Box(Vec3 p, Vec3 d, Vec3 half, float& t) {
  return Segment_Hits_Aabb({-half, half}, p, Safe_Inverse(d), 1.0f, t);
}
}  // namespace

// The box is centred on the origin, with p and d given along its axes.
bool Ray_Rounded_Box(Vec3 p, Vec3 d, Vec3 half, float radius, float& t) {
  if (radius <= 0.0f) return Ray_Box(p, d, half, t);
  float enter;
  if (!Ray_Box(p, d, half + Vec3(radius), enter)) return false;
  const Vec3 q = p + d * enter;
  // Counts the axes on which the entry lies beyond the ungrown box: one is a face, two an edge,
  // three a corner. With half 1 and radius 0.5, entry (1.5, 0.2, 0.3) counts one and is final,
  // while (1.5, 1.2, 0) is about 0.54 from the edge, still outside the rounding.
  int outside = 0;
  for (int i = 0; i < 3; ++i)
    if (std::abs(q[i]) > half[i]) ++outside;
  if (outside <= 1) {
    t = enter;  // entered through a flat face
    return true;
  }
  // Entered the grown box at a rounded edge or corner: the rounded box is the
  // box grown along one axis at a time, together with a capsule round every edge.
  float best = INFINITY;
  float tb;
  for (int axis = 0; axis < 3; ++axis) {
    Vec3 grown = half;
    grown[axis] += radius;
    if (Ray_Box(p, d, grown, tb)) best = std::min(best, tb);
  }
  for (int axis = 0; axis < 3; ++axis) {
    // Four sign pairs on each of three axes give the twelve edges; the capsules' end balls round
    // the corners.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int su = -1; su <= 1; su += 2) {
      for (int sv = -1; sv <= 1; sv += 2) {
        Vec3 a, b;
        a[axis] = -half[axis];
        b[axis] = half[axis];
        a[u] = b[u] = su * half[u];
        a[v] = b[v] = sv * half[v];
        if (Ray_Capsule(p, d, a, b, radius, tb)) best = std::min(best, tb);
      }
    }
  }
  if (best > 1.0f) return false;
  t = best;
  return true;
}

bool Ray_Rounded_Triangle(Vec3 p, Vec3 d, Vec3 a, Vec3 b, Vec3 c, float radius, bool frontOnly, float& t) {
  const Vec3 cross = glm::cross(b - a, c - a);
  const float area2 = glm::length(cross);
  if (area2 <= 1e-20f) {
    // A sliver: only its edges can be struck.
    if (frontOnly || radius <= 0.0f) return false;
  }
  const Vec3 n = area2 > 1e-20f ? cross / area2 : Vec3(0);
  const float approach = glm::dot(d, n);
  // The winding of a, b, c sets n, so only motion against n counts as hitting the front.
  if (frontOnly && approach >= 0.0f) return false;
  float best = INFINITY;
  if (area2 > 1e-20f && approach != 0.0f) {
    // The face, moved out by the radius toward the side the segment comes from.
    const float side = approach < 0.0f ? 1.0f : -1.0f;
    const float distance = glm::dot(p - a, n) * side;  // height above that face
    if (distance >= radius) {
      // At height 3 with radius 1 and an approach of -4, the ball meets the plane at (3 - 1) / 4 =
      // 0.5.
      const float tt = (distance - radius) / std::abs(approach);
      if (tt <= 1.0f) {
        const Vec3 onPlane = p + d * tt - n * (side * radius);
        // Inside the triangle: the three edge tests agree in sign.
        const Vec3 e0 = glm::cross(b - a, onPlane - a);
        const Vec3 e1 = glm::cross(c - b, onPlane - b);
        const Vec3 e2 = glm::cross(a - c, onPlane - c);
        if (glm::dot(e0, n) >= 0.0f && glm::dot(e1, n) >= 0.0f && glm::dot(e2, n) >= 0.0f) best = tt;
      }
    } else if (distance > -radius && radius > 0.0f) {
      // Already within the slab: inside when over the triangle.
      const Vec3 q = Closest_On_Triangle(p, a, b, c);
      if (glm::dot(p - q, p - q) <= radius * radius) best = 0.0f;
    }
  }
  // The edges catch hits where the ball overhangs the rim; a start in contact is skipped, as
  // nothing can come earlier than 0.
  if (radius > 0.0f && best > 0.0f) {
    float tb;
    if (Ray_Capsule(p, d, a, b, radius, tb)) best = std::min(best, tb);
    if (Ray_Capsule(p, d, b, c, radius, tb)) best = std::min(best, tb);
    if (Ray_Capsule(p, d, c, a, radius, tb)) best = std::min(best, tb);
  }
  if (best > 1.0f) return false;
  t = best;
  return true;
}

Vec3 Closest_On_Segment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  if (len2 <= 1e-20f) return a;
  const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Rules out corners and edges in turn; what remains projects inside the face. The d values are dot
// products of ab and ac with the offsets from each corner, and va, vb, vc are the unscaled weights
// of a, b, c.
Vec3 Closest_On_Triangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float sum = va + vb + vc;
  // The negated comparison sends a NaN sum here as well.
  if (!(sum > 1e-30f)) {
    // Flat: the nearest of the three edges.
    const Vec3 q0 = Closest_On_Segment(p, a, b), q1 = Closest_On_Segment(p, b, c), q2 = Closest_On_Segment(p, c, a);
    const float e0 = glm::dot(p - q0, p - q0), e1 = glm::dot(p - q1, p - q1), e2 = glm::dot(p - q2, p - q2);
    if (e0 <= e1 && e0 <= e2) return q0;
    return e1 <= e2 ? q1 : q2;
  }
  // For a = (0, 0, 0), b = (4, 0, 0), c = (0, 4, 0) and p = (1, 1, 5), vb = vc = 64 and sum = 256,
  // so v = w = 0.25 and the result is (1, 1, 0).
  const float v = vb / sum, w = vc / sum;
  return a + ab * v + ac * w;
}

// A point inside the box comes back unchanged, not moved to the surface.
Vec3 Closest_On_Box(Vec3 p, Vec3 half) { return glm::clamp(p, -half, half); }

}  // namespace sortie
