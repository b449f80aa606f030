#include "platform/physics/sweep.h"

#include <cmath>

#include "platform/physics/gjk.h"
#include "platform/physics/ray_tests.h"

namespace sortie {
namespace {

// A direction to report when the two shapes sit on top of each other and the
// geometry gives none: against the motion, or up.
Vec3 Fallback_Normal(Vec3 displacement) {
  const float len = glm::length(displacement);
  return len > 1e-12f ? -displacement / len : Vec3(0, 1, 0);
}

// The outward normal of the box face a point on (or next to) the surface lies on.
Vec3 Box_Face_Normal(Vec3 p, Vec3 half) {
  int axis = 0;
  float most = -INFINITY;
  for (int i = 0; i < 3; ++i) {
    const float out = std::abs(p[i]) - half[i];
    if (out > most) {
      most = out;
      axis = i;
    }
  }
  Vec3 n(0);
  n[axis] = p[axis] >= 0.0f ? 1.0f : -1.0f;
  return n;
}

// Prefers the earlier contact: hits by time, then any overlap, then a touch.
void Keep_First(Sweep_Result& best, const Sweep_Result& r) {
  if (r.kind == Sweep_Kind::Miss) return;
  if (best.kind == Sweep_Kind::Miss) {
    best = r;
    return;
  }
  const bool rHit = r.kind == Sweep_Kind::Hit, bestHit = best.kind == Sweep_Kind::Hit;
  if (rHit && bestHit) {
    if (r.t < best.t) best = r;
  } else if (rHit != bestHit) {
    if (rHit) best = r;
  } else if (r.kind == Sweep_Kind::Overlap && best.kind == Sweep_Kind::Touch) {
    best = r;
  }
}

// The start-of-sweep test shared by the sphere sweeps: a centre `gap` away
// from the surface with `closest` the nearest surface point.
bool Classify_Start(float gap, Vec3 toCenter, Vec3 closest, Vec3 displacement, const Sweep_Options& o,
                    Sweep_Result& out) {
  if (gap > o.skin) return false;
  const float len = glm::length(toCenter);
  out.normal = len > 1e-9f ? toCenter / len : Fallback_Normal(displacement);
  out.point = closest;
  out.t = 0.0f;
  if (gap <= 0.0f)
    out.kind = Sweep_Kind::Overlap;
  else
    out.kind = glm::dot(displacement, out.normal) < 0.0f ? Sweep_Kind::Hit : Sweep_Kind::Touch;
  return true;
}

// A sphere against one triangle of a mesh, in the mesh's frame.
Sweep_Result Sweep_Sphere_Triangle(const Collision_Mesh::Triangle& tri, Vec3 center, float radius, Vec3 d,
                                   const Sweep_Options& o) {
  Sweep_Result r;
  if (o.frontFacesOnly && glm::dot(glm::cross(tri.b - tri.a, tri.c - tri.a), d) >= 0.0f) return r;
  const Vec3 q = Closest_On_Triangle(center, tri.a, tri.b, tri.c);
  const float gap = glm::length(center - q) - radius;
  if (Classify_Start(gap, center - q, q, d, o, r)) {
    if (r.kind == Sweep_Kind::Overlap && glm::length(center - q) <= 1e-9f) {
      // The centre lies on the triangle: report its face normal against the motion.
      const Vec3 n = glm::normalize(glm::cross(tri.b - tri.a, tri.c - tri.a));
      r.normal = glm::dot(n, d) > 0.0f ? -n : n;
    }
    return r;
  }
  float t;
  if (!Ray_Rounded_Triangle(center, d, tri.a, tri.b, tri.c, radius + o.skin, o.frontFacesOnly, t)) return r;
  const Vec3 at = center + d * t;
  const Vec3 onTri = Closest_On_Triangle(at, tri.a, tri.b, tri.c);
  r.kind = Sweep_Kind::Hit;
  r.t = t;
  r.point = onTri;
  const float len = glm::length(at - onTri);
  if (radius + o.skin > 0.0f && len > 0.5f * (radius + o.skin)) {
    r.normal = (at - onTri) / len;
  } else {
    // A line (or a ball too small to tell) meeting the face: the face's normal, toward it.
    const Vec3 n = glm::normalize(glm::cross(tri.b - tri.a, tri.c - tri.a));
    r.normal = glm::dot(n, d) > 0.0f ? -n : n;
  }
  return r;
}

Sweep_Result Sweep_Sphere_Mesh(const World_Shape& mesh, Vec3 center, float radius, Vec3 displacement,
                               const Sweep_Options& o) {
  Sweep_Result best;
  if (!mesh.mesh) return best;
  const Vec3 c = mesh.To_Frame(center);
  const Vec3 d = mesh.Direction_To_Frame(displacement);
  const Collision_Mesh& m = *mesh.mesh;
  m.Segment_Query(c, d, radius + o.skin + 1e-4f, [&](int triangle, float maxFraction) {
    const Sweep_Result r = Sweep_Sphere_Triangle(m.Get_Triangle(triangle), c, radius, d, o);
    Keep_First(best, r);
    // Triangles entered later than the nearest hit cannot come first.
    return best.kind == Sweep_Kind::Hit ? std::min(maxFraction, best.t) : maxFraction;
  });
  if (best.kind != Sweep_Kind::Miss) {
    best.point = mesh.From_Frame(best.point);
    best.normal = mesh.axes * best.normal;
  }
  return best;
}

// Conservative advancement: move the core forward by the distance that cannot
// yet close the gap along the current separating direction, until within the
// tolerance. Works for any pair of convex cores; `target` is at rest.
Sweep_Result Sweep_Cores(const Convex_Core& moving, Vec3 displacement, const Convex_Core& target,
                         const Sweep_Options& o) {
  Sweep_Result r;
  const float radii = moving.radius + target.radius;
  // Tolerance for the iteration to stop; a cast with no skin stops within a millimetre.
  const float tolerance = o.skin > 0.0f ? o.skin : 1e-3f;
  // Work near the origin: the distance search is only as exact as the coordinates are small.
  const Vec3 origin = target.Inner_Point();
  const Convex_Core a0 = moving.Translated(-origin);
  const Convex_Core b = target.Translated(-origin);
  float t = 0.0f;
  for (int iteration = 0; iteration < 64; ++iteration) {
    const Gjk_Result g = Gjk_Distance(a0.Translated(displacement * t), b);
    const float gap = g.distance - radii;
    if (g.overlap || gap <= 0.0f) {
      r.kind = iteration == 0 ? Sweep_Kind::Overlap : Sweep_Kind::Hit;
      r.t = t;
      if (g.overlap || g.distance <= 1e-9f) {
        r.normal = Fallback_Normal(displacement);
        r.point = a0.Inner_Point() + displacement * t + origin;
      } else {
        r.normal = (g.onA - g.onB) / g.distance;
        r.point = g.onB + r.normal * target.radius + origin;
      }
      return r;
    }
    const Vec3 n = (g.onA - g.onB) / g.distance;
    if (gap <= tolerance) {
      r.t = t;
      r.normal = n;
      r.point = g.onB + n * target.radius + origin;
      if (iteration > 0 || glm::dot(displacement, n) < 0.0f)
        r.kind = Sweep_Kind::Hit;
      else
        r.kind = o.skin > 0.0f ? Sweep_Kind::Touch : Sweep_Kind::Miss;
      return r;
    }
    const float approach = -glm::dot(displacement, n);
    if (approach <= 1e-9f * (1.0f + glm::length(displacement))) return r;  // not closing
    t += (gap - 0.5f * tolerance) / approach;
    if (t > 1.0f) return r;
  }
  return r;  // no convergence within the budget: a grazing pass; count it as a miss
}

Sweep_Result Sweep_Convex_Mesh(const Convex_Core& moving, Vec3 displacement, const World_Shape& mesh,
                               const Sweep_Options& o) {
  Sweep_Result best;
  if (!mesh.mesh) return best;
  const Convex_Core local = moving.In_Frame(mesh.center, mesh.axes);
  const Vec3 d = mesh.Direction_To_Frame(displacement);
  // The triangles near the swept core: the box of its support points along the axes.
  Vec3 lo, hi;
  for (int i = 0; i < 3; ++i) {
    Vec3 axis(0);
    axis[i] = 1.0f;
    hi[i] = local.Support(axis)[i] + local.radius;
    lo[i] = local.Support(-axis)[i] - local.radius;
  }
  const Aabb swept = Aabb{lo, hi}.Swept(d).Expanded(o.skin + 1e-4f);
  const Collision_Mesh& m = *mesh.mesh;
  m.Query(swept, [&](int triangle) {
    const Collision_Mesh::Triangle tri = m.Get_Triangle(triangle);
    if (o.frontFacesOnly && glm::dot(glm::cross(tri.b - tri.a, tri.c - tri.a), d) >= 0.0f) return;
    Keep_First(best, Sweep_Cores(local, d, Convex_Core::Triangle(tri.a, tri.b, tri.c), o));
  });
  if (best.kind != Sweep_Kind::Miss) {
    best.point = mesh.From_Frame(best.point);
    best.normal = mesh.axes * best.normal;
  }
  return best;
}

// The target moves instead (by -displacement): the same contact seen from the
// other side, brought back to the frame where the target stands still.
Sweep_Result Reversed(Sweep_Result r, Vec3 displacement) {
  if (r.kind == Sweep_Kind::Miss) return r;
  r.point += displacement * r.t;
  r.normal = -r.normal;
  return r;
}

}  // namespace

Sweep_Result Sweep_Sphere(const World_Shape& target, Vec3 center, float radius, Vec3 d, const Sweep_Options& o) {
  Sweep_Result r;
  float t;
  switch (target.kind) {
    case Shape_Kind::Sphere: {
      const Vec3 toCenter = center - target.center;
      const float len = glm::length(toCenter);
      const Vec3 dir = len > 1e-9f ? toCenter / len : Fallback_Normal(d);
      if (Classify_Start(len - radius - target.radius, toCenter, target.center + dir * target.radius, d, o, r))
        return r;
      if (!Ray_Sphere(center, d, target.center, target.radius + radius + o.skin, t)) return r;
      const Vec3 n = glm::normalize(center + d * t - target.center);
      r = {Sweep_Kind::Hit, t, target.center + n * target.radius, n};
      return r;
    }
    case Shape_Kind::Capsule: {
      const Vec3 q = Closest_On_Segment(center, target.p0, target.p1);
      const float len = glm::length(center - q);
      const Vec3 dir = len > 1e-9f ? (center - q) / len : Fallback_Normal(d);
      if (Classify_Start(len - radius - target.radius, center - q, q + dir * target.radius, d, o, r)) return r;
      if (!Ray_Capsule(center, d, target.p0, target.p1, target.radius + radius + o.skin, t)) return r;
      const Vec3 at = center + d * t;
      const Vec3 qa = Closest_On_Segment(at, target.p0, target.p1);
      const Vec3 n = glm::normalize(at - qa);
      r = {Sweep_Kind::Hit, t, qa + n * target.radius, n};
      return r;
    }
    case Shape_Kind::Box: {
      const Vec3 c = target.To_Frame(center);
      const Vec3 dl = target.Direction_To_Frame(d);
      const Vec3 q = Closest_On_Box(c, target.halfExtents);
      const float len = glm::length(c - q);
      if (len - radius <= o.skin) {
        if (len <= 1e-9f) {
          // The centre is inside the box: out through the nearest face.
          int axis = 0;
          float least = INFINITY;
          for (int i = 0; i < 3; ++i) {
            const float depth = target.halfExtents[i] - std::abs(c[i]);
            if (depth < least) {
              least = depth;
              axis = i;
            }
          }
          Vec3 n(0);
          n[axis] = c[axis] >= 0.0f ? 1.0f : -1.0f;
          Vec3 onFace = c;
          onFace[axis] = n[axis] * target.halfExtents[axis];
          return {Sweep_Kind::Overlap, 0.0f, target.From_Frame(onFace), target.axes * n};
        }
        Classify_Start(len - radius, c - q, q, dl, o, r);
        r.point = target.From_Frame(r.point);
        r.normal = target.axes * r.normal;
        return r;
      }
      if (!Ray_Rounded_Box(c, dl, target.halfExtents, radius + o.skin, t)) return r;
      const Vec3 at = c + dl * t;
      const Vec3 qa = Closest_On_Box(at, target.halfExtents);
      const float la = glm::length(at - qa);
      const bool round = radius + o.skin > 0.0f && la > 0.5f * (radius + o.skin);
      const Vec3 n = round ? (at - qa) / la : Box_Face_Normal(at, target.halfExtents);
      r = {Sweep_Kind::Hit, t, target.From_Frame(qa), target.axes * n};
      return r;
    }
    case Shape_Kind::Hull:
      return Sweep_Cores(Convex_Core::Point(center, radius), d, Core_Of(target), o);
    case Shape_Kind::Mesh:
      return Sweep_Sphere_Mesh(target, center, radius, d, o);
  }
  return r;
}

Sweep_Result Sweep_Shapes(const World_Shape& moving, Vec3 d, const World_Shape& target, const Sweep_Options& o) {
  if (moving.kind == Shape_Kind::Sphere) return Sweep_Sphere(target, moving.center, moving.radius, d, o);
  if (moving.kind == Shape_Kind::Mesh) {
    // Two triangle soups have no inside to keep apart: the moving one meets
    // the other's triangles as its hull.
    if (target.kind == Shape_Kind::Mesh) return Sweep_Convex_Mesh(Core_Of(moving), d, target, o);
    return Reversed(Sweep_Shapes(target, -d, moving, o), d);
  }
  if (target.kind == Shape_Kind::Sphere) return Reversed(Sweep_Sphere(moving, target.center, target.radius, -d, o), d);
  if (target.kind == Shape_Kind::Mesh) return Sweep_Convex_Mesh(Core_Of(moving), d, target, o);
  return Sweep_Cores(Core_Of(moving), d, Core_Of(target), o);
}

}  // namespace sortie
