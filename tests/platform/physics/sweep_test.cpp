// The shape-level sweeps against a slow but obvious reference: march the
// sphere along its path in small steps and see where it first comes within
// its radius of the shape.
#include "platform/physics/sweep.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/random.h"
#include "platform/math/rotation.h"
#include "platform/physics/gjk.h"
#include "platform/physics/ray_tests.h"
#include "platform/physics/physics_test_support.h"
#include "platform/physics/physics_world.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Distance from a point to the solid shape (0 inside).
float Distance_To(const World_Shape& s, Vec3 p) {
  switch (s.kind) {
    case Shape_Kind::Sphere:
      return std::max(0.0f, glm::length(p - s.center) - s.radius);
    case Shape_Kind::Capsule:
      return std::max(0.0f, glm::length(p - Closest_On_Segment(p, s.p0, s.p1)) - s.radius);
    case Shape_Kind::Box: {
      const Vec3 local = s.To_Frame(p);
      return glm::length(local - Closest_On_Box(local, s.halfExtents));
    }
    default: {
      // Both faces of every triangle.
      float best = INFINITY;
      const Vec3 local = s.To_Frame(p);
      for (int t = 0; t < s.mesh->Triangle_Count(); ++t) {
        const auto tri = s.mesh->Get_Triangle(t);
        best = std::min(best, glm::length(local - Closest_On_Triangle(local, tri.a, tri.b, tri.c)));
      }
      return best;
    }
  }
}

struct Marched {
  bool starts_inside = false;
  bool hit = false;
  float t = 1;
  float closest = INFINITY;  // nearest approach of the centre path to the grown shape's surface
};

Marched March(const World_Shape& s, Vec3 from, Vec3 d, float radius) {
  Marched m;
  const int steps = 4000;
  for (int i = 0; i <= steps; ++i) {
    const float t = float(i) / steps;
    const float gap = Distance_To(s, from + d * t) - radius;
    m.closest = std::min(m.closest, gap);
    if (gap <= 0) {
      m.starts_inside = i == 0;
      m.hit = true;
      m.t = t;
      return m;
    }
  }
  return m;
}

World_Shape Placed(Shape_Kind kind, const std::shared_ptr<const Collision_Mesh>& mesh) {
  World_Shape s;
  s.kind = kind;
  s.center = {1.0f, -0.5f, 2.0f};
  s.axes = glm::mat3_cast(Euler(20, 35, -10));
  s.halfExtents = {1.0f, 0.4f, 0.7f};
  s.radius = 0.6f;
  s.p0 = s.center - s.axes[1] * 0.8f;
  s.p1 = s.center + s.axes[1] * 0.8f;
  s.mesh = mesh.get();
  return s;
}

struct Shape_Case {
  const char* name;
  Shape_Kind kind;
};

void PrintTo(const Shape_Case& c, std::ostream* os) { *os << c.name; }

class Sphere_Sweep : public ::testing::TestWithParam<Shape_Case> {};

// Random segments, some starting near or inside the shape, with radii from a
// point up to a fat ball: the sweep's first contact must match the march.
TEST_P(Sphere_Sweep, FirstContactMatchesTheMarchedReference) {
  Test_World world;  // for its error-line checks
  auto mesh = Ground_Mesh(1.2f, 3);
  const World_Shape shape = Placed(GetParam().kind, mesh);
  Random_Generator random(7);
  int hits = 0;
  for (int n = 0; n < 400; ++n) {
    const Vec3 from = shape.center + random.Inside_Unit_Sphere() * 4.0f;
    const Vec3 to = shape.center + random.Inside_Unit_Sphere() * 4.0f;
    const float radius = n % 4 == 0 ? 0.0f : random.Range(0.05f, 0.8f);
    const Marched m = March(shape, from, to - from, radius);
    const Sweep_Result r = Sweep_Sphere(shape, from, radius, to - from, {});
    if (m.starts_inside) {
      // A mesh has no inside: starting on one triangle, the sweep may still hit another.
      if (shape.Is_Convex())
        EXPECT_EQ(r.kind, Sweep_Kind::Overlap) << "case " << n;
      else
        EXPECT_TRUE(r.Touching()) << "case " << n;
      continue;
    }
    // Paths that pass within a hair of the surface may go either way.
    if (!m.hit && m.closest < 1e-3f) continue;
    ASSERT_EQ(r.kind == Sweep_Kind::Hit, m.hit) << "case " << n << " radius " << radius;
    if (!m.hit) continue;
    ++hits;
    EXPECT_NEAR(r.t, m.t, 2e-3f) << "case " << n;
    // The reported point lies on the shape, a radius away from the centre.
    const Vec3 at = from + (to - from) * r.t;
    EXPECT_NEAR(Distance_To(shape, r.point), 0.0f, 2e-3f) << "case " << n;
    EXPECT_NEAR(glm::length(at - r.point), radius, 2e-3f) << "case " << n;
    EXPECT_NEAR(glm::length(r.normal), 1.0f, 1e-3f);
    EXPECT_GT(glm::dot(r.normal, at - r.point), -1e-3f) << "the normal points toward the sphere";
  }
  EXPECT_GT(hits, 40) << "the cases should exercise hits, not only misses";
}

INSTANTIATE_TEST_SUITE_P(Shapes, Sphere_Sweep,
                         ::testing::Values(Shape_Case{"Sphere", Shape_Kind::Sphere},
                                           Shape_Case{"Capsule", Shape_Kind::Capsule},
                                           Shape_Case{"Box", Shape_Kind::Box},
                                           Shape_Case{"Mesh", Shape_Kind::Mesh}),
                         [](const auto& info) { return std::string(info.param.name); });

// A box made convex from its corners is swept by the general search over
// support points; it must agree with the exact box.
TEST(Convex_Sweep, AHullOfABoxsCornersBehavesLikeTheBox) {
  Test_World world;
  World_Shape box = Placed(Shape_Kind::Box, nullptr);
  auto corners = Box_Mesh(box.halfExtents);
  World_Shape hull = box;
  hull.kind = Shape_Kind::Hull;
  hull.mesh = corners.get();
  Random_Generator random(11);
  for (int n = 0; n < 300; ++n) {
    const Vec3 from = box.center + random.Inside_Unit_Sphere() * 4.0f;
    const Vec3 to = box.center + random.Inside_Unit_Sphere() * 4.0f;
    const float radius = random.Range(0.0f, 0.5f);
    const Sweep_Result exact = Sweep_Sphere(box, from, radius, to - from, {});
    const Sweep_Result general = Sweep_Sphere(hull, from, radius, to - from, {});
    const Marched m = March(box, from, to - from, radius);
    if (!m.hit && m.closest < 2e-3f) continue;
    ASSERT_EQ(exact.kind == Sweep_Kind::Hit, general.kind == Sweep_Kind::Hit) << "case " << n;
    ASSERT_EQ(exact.kind == Sweep_Kind::Overlap, general.kind == Sweep_Kind::Overlap) << "case " << n;
    if (exact.kind != Sweep_Kind::Hit) continue;
    // The general search stops short, within a millimetre of touching.
    EXPECT_LE(general.t, exact.t + 1e-5f) << "case " << n;
    const float gap = Distance_To(box, from + (to - from) * general.t) - radius;
    EXPECT_GE(gap, 0.0f) << "case " << n;
    EXPECT_LE(gap, 1.1e-3f) << "case " << n;
    EXPECT_LT(glm::length(exact.point - general.point), 0.05f) << "case " << n;
  }
}

// Moving shapes that are not spheres: a capsule and a box swept against a box
// stop within the skin of touching, and never inside.
TEST(Convex_Sweep, MovingCapsulesAndBoxesStopJustShortOfTheTarget) {
  Test_World world;
  const World_Shape target = Placed(Shape_Kind::Box, nullptr);
  Random_Generator random(5);
  for (Shape_Kind kind : {Shape_Kind::Capsule, Shape_Kind::Box}) {
    int hits = 0;
    for (int n = 0; n < 200; ++n) {
      World_Shape moving;
      moving.kind = kind;
      moving.center = target.center + random.On_Unit_Sphere() * 5.0f;
      moving.axes = glm::mat3_cast(Euler(random.Range(0, 360), random.Range(0, 360), random.Range(0, 360)));
      moving.halfExtents = {0.3f, 0.5f, 0.2f};
      moving.radius = 0.25f;
      moving.p0 = moving.center - moving.axes[2] * 0.5f;
      moving.p1 = moving.center + moving.axes[2] * 0.5f;
      const Vec3 d = (target.center + random.Inside_Unit_Sphere() * 1.5f - moving.center) * 1.5f;
      const Sweep_Result r = Sweep_Shapes(moving, d, target, {Physics_World::kSkin, false});
      if (r.kind != Sweep_Kind::Hit) continue;
      ++hits;
      const World_Shape at = moving.Translated(d * r.t);
      Convex_Core a = Core_Of(at), b = Core_Of(target);
      const Gjk_Result g = Gjk_Distance(a, b);
      ASSERT_FALSE(g.overlap) << "case " << n;
      const float gap = g.distance - a.radius;
      EXPECT_GT(gap, 0.0f) << "case " << n;
      EXPECT_LE(gap, Physics_World::kSkin + 1e-4f) << "case " << n;
    }
    EXPECT_GT(hits, 50);
  }
}

struct Distance_Case {
  const char* name;
  Convex_Core a, b;
  float distance;  // -1: overlap
};

Convex_Core Box_Core(Vec3 center, Vec3 half, Quat rotation = Identity_Rotation()) {
  Convex_Core k;
  k.kind = Convex_Core::Kind::Box;
  k.center = center;
  k.halfExtents = half;
  k.axes = glm::mat3_cast(rotation);
  return k;
}

Convex_Core Segment_Core(Vec3 a, Vec3 b) {
  Convex_Core k;
  k.kind = Convex_Core::Kind::Segment;
  k.a = a;
  k.b = b;
  return k;
}

TEST(Gjk, DistancesBetweenKnownShapes) {
  const Distance_Case cases[] = {
      {"boxes side by side", Box_Core({0, 0, 0}, Vec3(0.5f)), Box_Core({3, 0, 0}, Vec3(0.5f)), 2.0f},
      {"box corner turned toward a face", Box_Core({0, 0, 0}, Vec3(0.5f)),
       Box_Core({2, 0, 0}, Vec3(0.5f), Angle_Axis(45, {0, 0, 1})), 2.0f - 0.5f - std::sqrt(0.5f)},
      {"boxes overlapping", Box_Core({0, 0, 0}, Vec3(0.5f)), Box_Core({0.9f, 0.2f, 0}, Vec3(0.5f)), -1},
      {"segment above a triangle", Segment_Core({-5, 2, 0.2f}, {5, 2, 0.2f}),
       Convex_Core::Triangle({0, 0, 0}, {1, 0, 1}, {1, 0, -1}), 2.0f},
      {"segment crossing a triangle", Segment_Core({0.5f, -1, 0}, {0.5f, 1, 0}),
       Convex_Core::Triangle({0, 0, 0}, {1, 0, 1}, {1, 0, -1}), -1},
      {"point off a segment's end", Convex_Core::Point({0, 0, 7}), Segment_Core({0, 0, 0}, {0, 0, 4}), 3.0f},
      {"far from the origin", Box_Core({2000, 0, 2000}, Vec3(1)), Box_Core({2000, 0, 2003.5f}, Vec3(1)), 1.5f},
  };
  for (const Distance_Case& c : cases) {
    const Gjk_Result g = Gjk_Distance(c.a, c.b);
    if (c.distance < 0) {
      EXPECT_TRUE(g.overlap) << c.name;
    } else {
      ASSERT_FALSE(g.overlap) << c.name;
      EXPECT_NEAR(g.distance, c.distance, 2e-3f) << c.name;
      EXPECT_NEAR(glm::length(g.onA - g.onB), g.distance, 2e-3f) << c.name;
    }
  }
}

}  // namespace
}  // namespace sortie::test
