/*
 * Checks how transforms combine position, rotation, scale and activity through parents, and what
 * reparenting keeps. The fixture loads an empty scene before each test, and Make then adds objects
 * to it, so a parent has to be made before a child that names it. The expected numbers rest on y
 * pointing up, z forward and a positive turn about y swinging forward towards +x.
 */
#include <gtest/gtest.h>

#include "platform/math/rotation.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

void Expect_Near(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public ::testing::Test {
 protected:
  void SetUp() override { world.Load([](Scene&) {}); }
  Game_Object& Make(const char* name, Transform* parent = nullptr) { return world.scene().Create_Object(name, parent); }
  Test_World world;
};

TEST_F(Transforms, WorldPlacementComposesThroughParentsWithScale) {
  Game_Object& parent = Make("parent");
  parent.transform.Set_Local_Position(Vec3(10, 0, 0));
  parent.transform.Set_Local_Rotation(Euler(0, 90, 0));  // turned right: forward is +x
  parent.transform.Set_Local_Scale(Vec3(2, 2, 2));
  Game_Object& child = Make("child", &parent.transform);
  child.transform.Set_Local_Position(Vec3(0, 0, 1));

  Expect_Near(parent.transform.Forward(), Vec3(1, 0, 0));
  // The child's local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and shifted by the
  // parent's (10, 0, 0).
  Expect_Near(child.transform.Position(), Vec3(12, 0, 0));
  Expect_Near(parent.transform.Transform_Point(Vec3(0, 1, 1)), Vec3(12, 2, 0));
  Expect_Near(parent.transform.Inverse_Transform_Point(Vec3(12, 2, 0)), Vec3(0, 1, 1));
  // Directions take the rotation alone: with the scale of 2 this would have length 2.
  Expect_Near(parent.transform.Transform_Direction(Vec3(0, 0, 1)), Vec3(1, 0, 0));
  Expect_Near(child.transform.Lossy_Scale(), Vec3(2, 2, 2));

  // Moving the parent moves the cached child.
  parent.transform.Set_Position(Vec3(0, 5, 0));
  // The earlier read had already worked out (12, 0, 0), so a cache not refreshed by the parent's
  // move would fail here.
  Expect_Near(child.transform.Position(), Vec3(2, 5, 0));
}

TEST_F(Transforms, SetParentKeepsWorldPlacementOrLocalPlacement) {
  Game_Object& a = Make("a");
  a.transform.Set_Position(Vec3(1, 2, 3));
  a.transform.Set_Rotation(Euler(0, 45, 0));
  Game_Object& b = Make("b");
  b.transform.Set_Position(Vec3(5, 5, 5));
  b.transform.Set_Rotation(Euler(10, 20, 30));

  b.transform.Set_Parent(&a.transform, true);
  Expect_Near(b.transform.Position(), Vec3(5, 5, 5));
  Expect_Near(b.transform.Forward(), Euler(10, 20, 30) * Vec3(0, 0, 1));

  Game_Object& c = Make("c");
  c.transform.Set_Local_Position(Vec3(0, 0, 2));
  c.transform.Set_Parent(&a.transform, false);
  Expect_Near(c.transform.Local_Position(), Vec3(0, 0, 2));
  // c hangs 2 units along a's forward: 2 * sin 45 is about 1.414, so it lands near (2.414, 2,
  // 4.414).
  Expect_Near(c.transform.Position(), Vec3(1, 2, 3) + Euler(0, 45, 0) * Vec3(0, 0, 2));

  world.Expect_Errors();
  // b already hangs under a, so this would close a loop; the call must leave a without a parent.
  a.transform.Set_Parent(&b.transform);
  EXPECT_EQ(a.transform.Parent(), nullptr) << "no cycles";
}

TEST_F(Transforms, RotateInOwnOrWorldSpace) {
  Game_Object& o = Make("o");
  o.transform.Set_Rotation(Euler(0, 90, 0));  // nose along +x
  o.transform.Rotate(Vec3(1, 0, 0), 90, Space::Self);  // own right axis: nose goes down
  Expect_Near(o.transform.Forward(), Vec3(0, -1, 0));

  Game_Object& w = Make("w");
  w.transform.Set_Rotation(Euler(0, 90, 0));
  w.transform.Rotate(Vec3(1, 0, 0), 90, Space::World);  // world x is the nose axis: a roll
  Expect_Near(w.transform.Forward(), Vec3(1, 0, 0));
  Expect_Near(w.transform.Up(), Vec3(0, 0, 1));
}

TEST_F(Transforms, ActiveInHierarchyFollowsTheParents) {
  Game_Object& parent = Make("parent");
  Game_Object& child = Make("child", &parent.transform);
  parent.Set_Active(false);
  EXPECT_TRUE(child.Active_Self());
  EXPECT_FALSE(child.Active_In_Hierarchy());
  Game_Object& other = Make("other");
  // Nothing touches the child's own flag here; it turns active because its new parent is.
  child.transform.Set_Parent(&other.transform);
  EXPECT_TRUE(child.Active_In_Hierarchy());
}

}  // namespace
}  // namespace sortie::test
