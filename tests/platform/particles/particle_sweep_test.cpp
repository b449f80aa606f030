#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/math/random.h"
#include "platform/math/rotation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/segment_cast_batch.h"
#include "platform/physics/sphere_collider.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

constexpr int kAircraft = 8;
constexpr int kSea = 4;
constexpr int kOther = 9;
constexpr int32_t kShell_Mask = (1 << kAircraft) | (1 << kSea);

// A sea slab whose top is y = 0, an aircraft of a sphere, a rotated box and
// a capsule on a kinematic body at 40 m, and colliders on a layer the shells
// never hit (one of them in the aircraft's way) plus a trigger round it.
class Sweep_Batch : public ::testing::Test {
 protected:
  void Build(int extraAircraftSpheres = 0) {
    world.Load([=](Scene& s) {
      Game_Object& sea = s.Create_Object("Sea");
      sea.layer = kSea;
      auto& slab = sea.Add_Component<Box_Collider>();
      slab.size = Vec3(4000, 20, 4000);
      slab.center = Vec3(0, -10, 0);

      Game_Object& aircraft = s.Create_Object("Aircraft");
      aircraft.layer = kAircraft;
      aircraft.transform.Set_Position_And_Rotation(Vec3(3, 40, 60), Euler(10, 35, -20));
      aircraft.Add_Component<Rigidbody>().isKinematic = true;
      aircraft.Add_Component<Sphere_Collider>().radius = 2;
      auto& wing = aircraft.Add_Component<Box_Collider>();
      wing.size = Vec3(12, 0.5f, 2);
      auto& tail = aircraft.Add_Component<Capsule_Collider>();
      tail.center = Vec3(0, 0.5f, -4);
      tail.direction = 2;
      tail.height = 5;
      for (int i = 0; i < extraAircraftSpheres; ++i) {
        auto& pod = aircraft.Add_Component<Sphere_Collider>();
        pod.center = Vec3(float(i % 8) - 3.5f, -1, float(i / 8) - 2);
        pod.radius = 0.4f;
      }
      auto& ring = aircraft.Add_Component<Sphere_Collider>();
      ring.radius = 8;
      ring.isTrigger = true;

      Game_Object& hull = s.Create_Object("Hull");
      hull.layer = kOther;
      hull.transform.Set_Position(Vec3(3, 40, 50));
      hull.Add_Component<Box_Collider>().size = Vec3(4, 4, 1);
    });
    world.Step(1);
  }

  // Segments from round a gun at the origin toward the aircraft and down
  // to the sea, some short enough to stop short, some ending inside.
  std::vector<std::pair<Vec3, Vec3>> Segments() {
    std::vector<std::pair<Vec3, Vec3>> out;
    Random_Generator random;
    random.Seed(11);
    for (int i = 0; i < 600; ++i) {
      const Vec3 from(random.Range(-20.0f, 25.0f), random.Range(-3.0f, 50.0f), random.Range(0.0f, 70.0f));
      const Vec3 aim = i % 3 == 0 ? Vec3(random.Range(-20.0f, 20.0f), -5, random.Range(0.0f, 70.0f))
                                  : Vec3(3, 40, 60) + Vec3(random.Range(-9.0f, 9.0f), random.Range(-4.0f, 4.0f),
                                                           random.Range(-6.0f, 6.0f));
      out.emplace_back(from, from + (aim - from) * random.Range(0.1f, 1.3f));
    }
    return out;
  }

  // Every segment: the batch and the world's cast strike the same collider
  // at the same point, normal and distance, to the last bit.
  int Expect_Same_Hits(float radius, Query_Triggers triggers) {
    const auto segments = Segments();
    Aabb region{Vec3(INFINITY), Vec3(-INFINITY)};
    for (const auto& [from, to] : segments) region = region.Union(Aabb::Of_Points(from, to));
    Segment_Cast_Batch batch;
    batch.Begin(region, radius, kShell_Mask, triggers);
    int struck = 0;
    for (const auto& [from, to] : segments) {
      Raycast_Hit expected, got;
      const bool hitExpected = Physics::Segment_Cast(from, to, radius, kShell_Mask, triggers, expected);
      const bool hitGot = batch.Cast(from, to, got);
      EXPECT_EQ(hitGot, hitExpected);
      if (!hitExpected || !hitGot) continue;
      ++struck;
      EXPECT_EQ(got.collider, expected.collider);
      EXPECT_EQ(got.gameObject, expected.gameObject);
      EXPECT_EQ(got.rigidbodyObject, expected.rigidbodyObject);
      EXPECT_EQ(got.point, expected.point);
      EXPECT_EQ(got.normal, expected.normal);
      EXPECT_EQ(got.distance, expected.distance);
    }
    return struck;
  }

  Test_World world;
};

TEST_F(Sweep_Batch, StrikesWhatEachSegmentCastStrikes) {
  Build();
  struct Case {
    float radius;
    Query_Triggers triggers;
  };
  for (const Case c : {Case{0.0f, Query_Triggers::Ignore}, Case{1.5f, Query_Triggers::Ignore},
                       Case{1.5f, Query_Triggers::Collide}}) {
    SCOPED_TRACE("radius " + std::to_string(c.radius));
    // Enough of them strike for the comparison to mean something.
    EXPECT_GT(Expect_Same_Hits(c.radius, c.triggers), 80);
  }
}

TEST_F(Sweep_Batch, TooManyCollidersInTheRegionFallBackToTheWorldsCast) {
  Build(Segment_Cast_Batch::kMax_Candidates);
  Segment_Cast_Batch batch;
  batch.Begin(Aabb{Vec3(-50, -10, -10), Vec3(50, 60, 100)}, 0.0f, kShell_Mask, Query_Triggers::Ignore);
  EXPECT_EQ(batch.Candidate_Count(), -1);
  EXPECT_GT(Expect_Same_Hits(0.0f, Query_Triggers::Ignore), 80);
}

TEST_F(Sweep_Batch, LeavesOutWhatTheMaskAndTheRegionLeaveOut) {
  Build();
  Segment_Cast_Batch batch;
  // High above the sea, far from the aircraft: nothing to strike.
  batch.Begin(Aabb{Vec3(500, 100, 500), Vec3(600, 200, 600)}, 1.5f, kShell_Mask, Query_Triggers::Ignore);
  EXPECT_EQ(batch.Candidate_Count(), 0);
  // Round the aircraft, well above the sea: its three solid colliders, not
  // the trigger, not the hull in front of it.
  batch.Begin(Aabb{Vec3(-10, 30, 45), Vec3(15, 50, 70)}, 1.5f, kShell_Mask, Query_Triggers::Ignore);
  EXPECT_EQ(batch.Candidate_Count(), 3);
  batch.Begin(Aabb{Vec3(-10, 1, 45), Vec3(15, 50, 70)}, 1.5f, kShell_Mask, Query_Triggers::Ignore);
  EXPECT_EQ(batch.Candidate_Count(), 4);  // and the sea, once the region comes within reach of it
  Raycast_Hit hit;
  ASSERT_TRUE(batch.Cast(Vec3(3, 40, 46), Vec3(3, 40, 60), hit));
  EXPECT_EQ(hit.gameObject->name, "Aircraft");
}

}  // namespace
}  // namespace sortie::test
