// Line, sphere and overlap queries: the nearest hit, what it names, and what
// the masks and flags leave out.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/math/rotation.h"
#include "platform/physics/physics_test_support.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Asks the Physics queries about small scenes whose answers can be worked out by hand from box
// sizes and positions. A test fills its scene in Load and then calls the static Physics functions,
// so whether a Step or Sync_Transforms stands between a change and a query is part of what is
// tested. Layer masks and point containment run from tables that carry the expected result in each
// row. The mask here, -7169, has the bits FFFFE3FF: 10, 11 and 12 are clear, so colliders on those
// three layers do not block.
constexpr int32_t kLine_Of_Sight_Mask = -7169;

class Queries : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so each one starts with its own world.
  Test_World world;
};

TEST_F(Queries, ALinecastReportsTheNearestColliderWithPointNormalAndDistance) {
  world.Load([](Scene& s) {
    // Created far to near, so registration order cannot pass for nearness.
    Make_Box(s, "far", {0, 0, 30});
    Make_Box(s, "middle", {0, 0, 20});
    Make_Box(s, "near", {0, 0, 10});
  });
  Raycast_Hit hit;
  // The box is centred at z = 10 and 1 m deep, so its front face, and with it the distance, is at
  // 9.5.
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 100}, hit));
  EXPECT_EQ(hit.gameObject->name, "near");
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
  // No object here has a rigid body, so the hit has a collider and a game object but no body's
  // object.
  EXPECT_EQ(hit.rigidbodyObject, nullptr);
  // From the other end the far box is nearest.
  ASSERT_TRUE(Physics::Linecast({0, 0, 100}, {0, 0, 0}, hit));
  EXPECT_EQ(hit.gameObject->name, "far");
  // 9.4 is 0.1 m short of the face at 9.5: the end point limits the cast and does not merely give
  // it a direction.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 9.4f})) << "the segment ends short of the first box";
}

// One row: the layer of the near box, the mask to cast with, and the name of the box the line must
// stop at.
struct Mask_Case {
  int nearLayer;
  int32_t mask;
  const char* expected;
};

// "Layer10_MaskFFFFE3FF": the near box's layer and the mask's bits.
std::string Name_Of(const Mask_Case& c) {
  // Eight hex digits and the terminating zero.
  char mask[9];
  // %X takes an unsigned value, and the cast also turns -7169 into its bit pattern FFFFE3FF.
  std::snprintf(mask, sizeof mask, "%08X", static_cast<uint32_t>(c.mask));
  return "Layer" + std::to_string(c.nearLayer) + "_Mask" + mask;
}
// GoogleTest finds this overload by argument type and prints a failing row with it instead of its
// raw bytes.
void PrintTo(const Mask_Case& c, std::ostream* os) { *os << Name_Of(c) << " hits " << c.expected; }

class Layer_Masks : public Queries, public ::testing::WithParamInterface<Mask_Case> {};

TEST_P(Layer_Masks, OnlyLayersInTheMaskBlock) {
  const Mask_Case c = GetParam();
  world.Load([&](Scene& s) {
    Make_Box(s, "near", {0, 0, 10}, Vec3(1), c.nearLayer);
    // The wall is on layer 0, and bit 0 is set in the masks used below, so a line that passes the
    // near box still hits something. A wrong mask therefore shows as a wrong name, not as a
    // missing hit.
    Make_Box(s, "wall", {0, 0, 20}, Vec3(1), 0);
  });
  Raycast_Hit hit;
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 50}, hit, c.mask));
  EXPECT_EQ(hit.gameObject->name, c.expected);
}

// Layers 9 and 13 sit on either side of the gap in the mask, to catch a shift by one. Layer 31 is
// the sign bit: it is set in the negative mask and clear in the mask 1. Layer 11 is used twice but
// with different masks, which keeps the generated names unique, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(LineOfSight, Layer_Masks,
                         ::testing::Values(Mask_Case{0, kLine_Of_Sight_Mask, "near"},
                                           Mask_Case{4, kLine_Of_Sight_Mask, "near"},
                                           Mask_Case{9, kLine_Of_Sight_Mask, "near"},
                                           Mask_Case{10, kLine_Of_Sight_Mask, "wall"},
                                           Mask_Case{11, kLine_Of_Sight_Mask, "wall"},
                                           Mask_Case{12, kLine_Of_Sight_Mask, "wall"},
                                           Mask_Case{13, kLine_Of_Sight_Mask, "near"},
                                           Mask_Case{31, kLine_Of_Sight_Mask, "near"},
                                           Mask_Case{11, Physics::kAll_Layers, "near"},
                                           Mask_Case{31, 1, "wall"}),
                         [](const auto& info) { return Name_Of(info.param); });

TEST_F(Queries, TheHitNamesTheColliderItsObjectAndTheObjectOfItsBody) {
  Ref<Game_Object> wing;
  world.Load([&](Scene& s) {
    Game_Object& aircraft = s.Create_Object("aircraft");
    aircraft.transform.Set_Position({0, 0, 10});
    aircraft.Add_Component<Rigidbody>().isKinematic = true;
    Game_Object& w = Make_Box(s, "wing", {0, 0, 10});
    // The wing has the collider but no body of its own; the nearest body is on its parent. That is
    // what makes gameObject and rigidbodyObject differ in the hit.
    w.transform.Set_Parent(&aircraft.transform);
    wing = w;
  });
  Raycast_Hit hit;
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 50}, hit));
  EXPECT_EQ(hit.collider, wing->Get_Component<Collider>());
  EXPECT_EQ(hit.gameObject->name, "wing");
  // ASSERT rather than EXPECT, because the next line dereferences the pointer.
  ASSERT_NE(hit.rigidbodyObject, nullptr);
  EXPECT_EQ(hit.rigidbodyObject->name, "aircraft");
}

TEST_F(Queries, TriggersDoNotBlockLinecastsButASegmentCastCanAskForThem) {
  world.Load([](Scene& s) {
    Make_Box(s, "trigger", {0, 0, 10}).Get_Component<Collider>()->isTrigger = true;
    Make_Box(s, "wall", {0, 0, 20});
  });
  Raycast_Hit hit;
  // The trigger stands in front, so naming the wall proves that the default is to pass through
  // triggers rather than stop at them.
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 50}, hit));
  EXPECT_EQ(hit.gameObject->name, "wall");
  ASSERT_TRUE(Physics::Segment_Cast({0, 0, 0}, {0, 0, 50}, 0, Physics::kAll_Layers, Query_Triggers::Collide, hit));
  EXPECT_EQ(hit.gameObject->name, "trigger");
}

// The aircraft's line of sight starts inside its own collider.
TEST_F(Queries, ACastIgnoresTheColliderItStartsInside) {
  world.Load([](Scene& s) {
    // Both shapes surround the start: the box reaches to z = 2 and the ball to z = 3. The line
    // leaves through their far sides, and neither exit may count as a hit.
    Make_Box(s, "own", {0, 0, 0}, Vec3(4));
    s.Create_Object("ball").Add_Component<Sphere_Collider>().radius = 3;
    Make_Box(s, "wall", {0, 0, 20});
  });
  Raycast_Hit hit;
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 50}, hit));
  EXPECT_EQ(hit.gameObject->name, "wall");
}

TEST_F(Queries, MeshTrianglesBlockFromTheFrontOnly) {
  world.Load([](Scene& s) { s.Create_Object("sail").Add_Component<Mesh_Collider>().mesh = Square_Mesh(2); });
  Raycast_Hit hit;
  // The square's two triangles share the diagonal x = y. The point (0.3, 0.2) is off it, so the
  // line goes through the inside of one triangle and the result does not hang on how a shared edge
  // is treated.
  ASSERT_TRUE(Physics::Linecast({0.3f, 0.2f, -5}, {0.3f, 0.2f, 5}, hit));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
  // The same line reversed meets the triangle from behind and passes through.
  EXPECT_FALSE(Physics::Linecast({0.3f, 0.2f, 5}, {0.3f, 0.2f, -5}));
}

TEST_F(Queries, RaycastsGoTheirDistanceAlongAnyLengthOfDirection) {
  world.Load([](Scene& s) { Make_Box(s, "wall", {0, 0, 20}); });
  Raycast_Hit hit;
  // The face is at 19.5, so a reach of 19 falls short and 21 gets there. If the direction's length
  // of 7 scaled the reach, 19 would become 133 and this cast would hit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 7}, hit, 19.0f));
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 7}, hit, 21.0f));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit, 100.0f)) << "no direction, no ray";
}

TEST_F(Queries, ASphereCastTouchesWhatItsRadiusReaches) {
  world.Load([](Scene& s) { Make_Box(s, "post", {0.8f, 0, 20}); });  // its edge is 0.3 m off the line
  Raycast_Hit hit;
  // The post spans x from 0.3 to 1.3. A radius of 0.25 passes 0.05 m clear of it, and 0.35
  // overlaps it by the same amount.
  EXPECT_FALSE(Physics::Sphere_Cast({0, 0, 0}, {0, 0, 40}, 0.25f, hit));
  ASSERT_TRUE(Physics::Sphere_Cast({0, 0, 0}, {0, 0, 40}, 0.35f, hit));
  EXPECT_NEAR(hit.point.x, 0.3f, 1e-3f) << "the point is on the post";
  // The sphere meets the post's front edge at x = 0.3, z = 19.5 while its centre is still
  // sqrt(0.35^2 - 0.3^2) = 0.18 m before the face, at about 19.32. The bounds leave out both a
  // full radius early (19.15 would need a flat contact) and the face itself only loosely, so
  // point.x is the sharper check.
  EXPECT_GT(hit.distance, 19.0f);
  EXPECT_LT(hit.distance, 19.5f);
}

TEST_F(Queries, ScaledAndTurnedCollidersAreCastAgainstWhereTheyStand) {
  world.Load([](Scene& s) {
    Game_Object& parent = s.Create_Object("parent");
    parent.transform.Set_Local_Scale({2, 2, 2});
    parent.transform.Set_Position({0, 0, 10});
    Game_Object& slab = s.Create_Object("slab", &parent.transform);
    slab.transform.Set_Local_Rotation(Angle_Axis(90, {0, 1, 0}));  // its long x side now runs along z
    // Scaled by 2, this is 6 m by 2 m by 1 m. After the turn the 6 m run along z, so the front
    // face is at 10 - 3 = 7, and the 1 m along x reaches only to 0.5, which the line at x = 0.6
    // misses.
    slab.Add_Component<Box_Collider>().size = {3, 1, 0.5f};
  });
  Raycast_Hit hit;
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 50}, hit));
  EXPECT_NEAR(hit.distance, 10.0f - 3.0f, 1e-3f) << "3 m half-length after scaling by 2";
  EXPECT_FALSE(Physics::Linecast({0.6f, 0, 0}, {0.6f, 0, 50})) << "0.5 m thick after scaling";
}

TEST_F(Queries, ColliderBeingDestroyedOrDisabledIsMissedAtOnce) {
  Ref<Game_Object> near, middle;
  world.Load([&](Scene& s) {
    near = Make_Box(s, "near", {0, 0, 10});
    middle = Make_Box(s, "middle", {0, 0, 20});
    Make_Box(s, "far", {0, 0, 30});
  });
  // A frame passes first, so the two colliders are taken away from a scene that is already
  // running.
  world.Step();
  // No step or sync follows these two changes, so the cast must leave out both colliders by
  // itself. They stand in front of the far box, and either one left in would be named instead.
  world.scene().Destroy(*near->Get_Component<Collider>());
  middle->Get_Component<Collider>()->Set_Enabled(false);
  Raycast_Hit hit;
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 50}, hit));
  EXPECT_EQ(hit.gameObject->name, "far");
}

TEST_F(Queries, AMovedColliderIsFoundWhereItWentFromTheNextFrameOrAfterASync) {
  Ref<Game_Object> box;
  world.Load([&](Scene& s) { box = Make_Box(s, "box", {0, 0, 10}); });
  world.Step();
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 50}));
  box->transform.Set_Position({200, 0, 10});
  // Without a step in between, the sync alone has to carry the new position to the queries. The
  // next two casts check that the box has left the old place and is found at the new one.
  Physics::Sync_Transforms();
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 50}));
  EXPECT_TRUE(Physics::Linecast({200, 0, 0}, {200, 0, 50}));
  box->transform.Set_Position({-300, 0, 10});
  // This time the move is picked up by a frame, with no explicit sync.
  world.Step();
  EXPECT_TRUE(Physics::Linecast({-300, 0, 0}, {-300, 0, 50}));
}

// Casts skip subtrees by the layers filed in them, so a collider that
// changes layer between steps must be found under its new one, not the old.
TEST_F(Queries, AColliderThatChangedLayerIsCastAgainstUnderItsNewLayer) {
  Ref<Game_Object> box;
  world.Load([&](Scene& s) {
    box = Make_Box(s, "box", {0, 0, 10});
    box->layer = 11;
    // These fill the scene with layer 0 colliders at x = -120 to 100, so the cast has more than
    // one box to sort through. The one at i = 6 stands at x = 0 on the line, but at z = 40, beyond
    // the casts' end at z = 20.
    for (int i = 0; i < 12; ++i) Make_Box(s, "other", {float(i) * 20 - 120, 0, 40});
  });
  world.Step();
  // Masks with a single bit, 2048 and 8, so each cast sees exactly one layer and the box must
  // appear under one and be missing under the other.
  const int32_t layer11 = int32_t(1) << 11, layer3 = int32_t(1) << 3;
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, layer11));
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, layer3));
  // Like a move, it shows after a sync (or from the next frame), without a step.
  box->layer = 3;
  Physics::Sync_Transforms();
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, layer3));
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, layer11));
  // Back to the first layer, now through a step instead of a sync.
  box->layer = 11;
  world.Step();
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, layer11));
}

TEST_F(Queries, SegmentCastAllGivesOneHitPerColliderNearestFirst) {
  world.Load([](Scene& s) {
    // Created out of order, so the sorted result cannot come from creation order. The box named
    // aside covers x from 4.5 to 5.5 and is off the line.
    Make_Box(s, "c", {0, 0, 30});
    Make_Box(s, "a", {0, 0, 10});
    Make_Box(s, "b", {0, 0, 20});
    Make_Box(s, "aside", {5, 0, 20});
  });
  std::vector<Raycast_Hit> hits;
  // The line enters and leaves each box, yet three boxes must give three hits.
  Physics::Segment_Cast_All({0, 0, 0}, {0, 0, 50}, 0, Physics::kAll_Layers, Query_Triggers::Ignore, hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name, "a");
  EXPECT_EQ(hits[1].gameObject->name, "b");
  EXPECT_EQ(hits[2].gameObject->name, "c");
}

// A shape name, a world point and whether the point is inside. The test body treats a name other
// than box, sphere or capsule as the convex mesh.
struct Inside_Case {
  const char* shape;
  Vec3 point;
  bool inside;
};

void PrintTo(const Inside_Case& c, std::ostream* os) {
  *os << c.shape << " (" << c.point.x << ", " << c.point.y << ", " << c.point.z << ") "
      << (c.inside ? "inside" : "outside");
}

class Containment : public Queries, public ::testing::WithParamInterface<Inside_Case> {};

// Each collider stands at (10, 0, 0) with its object turned 90 degrees about y.
TEST_P(Containment, PointsInsideAndJustOutsideEachShape) {
  const Inside_Case c = GetParam();
  Ref<Collider> collider;
  world.Load([&](Scene& s) {
    Game_Object& o = s.Create_Object(c.shape);
    o.transform.Set_Position({10, 0, 0});
    o.transform.Set_Rotation(Angle_Axis(90, {0, 1, 0}));
    const std::string shape = c.shape;
    if (shape == "box") {
      // World extents after the turn are 2 m either way along z and 0.5 m along x, which is why a
      // point at x = 10.6 is outside.
      o.Add_Component<Box_Collider>().size = {4, 1, 1};  // 4 m long along world z after the turn
      collider = o.Get_Component<Collider>();
    } else if (shape == "sphere") {
      collider = &o.Add_Component<Sphere_Collider>();
    } else if (shape == "capsule") {
      Capsule_Collider& k = o.Add_Component<Capsule_Collider>();
      k.direction = 0;  // along the object's x: world z after the turn
      k.height = 4;
      collider = &k;
    } else {
      Mesh_Collider& m = o.Add_Component<Mesh_Collider>();
      // Same extents as the box case, so the hull has corners where the capsule is rounded.
      m.mesh = Box_Mesh({2, 0.5f, 0.5f});
      m.convex = true;
      collider = &m;
    }
  });
  EXPECT_EQ(collider->Contains_Point(c.point), c.inside);
  // With radius 0 the overlap query becomes a point test and must agree with Contains_Point.
  const auto touching = Physics::Overlap_Sphere(c.point, 0.0f);
  EXPECT_EQ(touching.size(), c.inside ? 1u : 0u);
}

// The capsule rows probe its rounding: with a radius of 0.5 its end centre is at z = 1.5, so
// (10.4, 0, 1.9) is 0.57 m from it and outside, while (10.45, 0, 1.0) lies beside the straight
// part and is inside. Test names take the row's index because shapes repeat and names must be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Containment,
    ::testing::Values(Inside_Case{"box", {10, 0, 1.9f}, true}, Inside_Case{"box", {10, 0, 2.1f}, false},
                      Inside_Case{"box", {10.6f, 0, 0}, false}, Inside_Case{"sphere", {10, 0.45f, 0}, true},
                      Inside_Case{"sphere", {10.4f, 0.4f, 0}, false}, Inside_Case{"capsule", {10, 0, -1.9f}, true},
                      Inside_Case{"capsule", {10.45f, 0, 1.0f}, true}, Inside_Case{"capsule", {10.4f, 0, 1.9f}, false},
                      Inside_Case{"hull", {10, 0.45f, 1.9f}, true}, Inside_Case{"hull", {10, 0, 2.1f}, false}),
    [](const auto& info) { return std::string(info.param.shape) + "_" + std::to_string(info.index); });

TEST_F(Queries, OverlapSphereListsTheCollidersItTouchesInRegistrationOrder) {
  world.Load([](Scene& s) {
    // First and second are equally near, each 1.5 m from the centre, so only registration order
    // can decide which is listed first.
    Make_Box(s, "first", {2, 0, 0});
    Make_Box(s, "far", {9, 0, 0});
    Make_Box(s, "second", {-2, 0, 0}, Vec3(1), 11);
    Make_Box(s, "trigger", {0, 2, 0}).Get_Component<Collider>()->isTrigger = true;
  });
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject().name);
    return out;
  };
  EXPECT_EQ(names(Physics::Overlap_Sphere({0, 0, 0}, 2.0f)), (std::vector<std::string>{"first", "second"}));
  // Second is on layer 11, one of the layers the mask leaves out.
  EXPECT_EQ(names(Physics::Overlap_Sphere({0, 0, 0}, 2.0f, kLine_Of_Sight_Mask)), (std::vector<std::string>{"first"}));
  EXPECT_EQ(names(Physics::Overlap_Sphere({0, 0, 0}, 2.0f, Physics::kAll_Layers, Query_Triggers::Collide)),
            (std::vector<std::string>{"first", "second", "trigger"}));
}

}  // namespace
}  // namespace sortie::test
