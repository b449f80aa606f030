// Trigger volumes: entry reported once per entry, to both sides, even when
// crossed within a single step; nothing is stopped by them.
#include <gtest/gtest.h>

#include "platform/physics/physics_test_support.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

class Triggers : public ::testing::Test {
 protected:
  // The record behind Contacts() is shared between tests, so it is emptied before each one;
  // leftover entries would spoil the exact counts.
  void SetUp() override { Contacts().clear(); }
  Test_World world;
};

TEST_F(Triggers, EntryIsReportedOnceToBothSidesAndAgainAfterLeaving) {
  Ref<Rigidbody> body;
  world.Load([&](Scene& s) {
    Game_Object& zone = Make_Box(s, "zone", {0, 0, 10}, Vec3(4));
    zone.Get_Component<Collider>()->isTrigger = true;
    zone.Add_Component<Contact_Recorder>();
    Game_Object& mover = s.Create_Object("mover");
    mover.Add_Component<Sphere_Collider>();
    mover.Add_Component<Contact_Recorder>();
    body = mover.Add_Component<Rigidbody>();
    body->useGravity = false;
    body->velocity = {0, 0, 10};  // 0.2 m a step: inside for many steps
  });
  // 150 steps of 0.02 s at 10 m/s carry the mover 30 m, from z 0 through the zone around z 10 and
  // well out of it.
  world.Step(150, 0.02);
  ASSERT_EQ(Contacts_Of("zone").size(), 1u);
  EXPECT_EQ(Contacts_Of("zone")[0].kind, "trigger");
  EXPECT_EQ(Contacts_Of("zone")[0].other, "mover");
  ASSERT_EQ(Contacts_Of("mover").size(), 1u);
  EXPECT_EQ(Contacts_Of("mover")[0].other, "zone");
  EXPECT_GT(body->transform().Position().z, 25.0f) << "the trigger did not stop it";
  body->velocity = {0, 0, -10};
  // The way back covers the same 30 m. Nothing clears the record in between, so the counts are
  // totals: one entry from each pass makes 2.
  world.Step(150, 0.02);
  EXPECT_EQ(Contacts_Of("zone").size(), 2u);
  EXPECT_EQ(Contacts_Of("mover").size(), 2u);
}

TEST_F(Triggers, ABulletCrossingATriggerWithinOneStepStillEntersIt) {
  Ref<Game_Object> bullet;
  world.Load([&](Scene& s) {
    Game_Object& zone = Make_Box(s, "zone", {0, 0, 20});
    zone.Get_Component<Collider>()->isTrigger = true;
    zone.Add_Component<Contact_Recorder>();
    bullet = Make_Bullet(s, "bullet", {0, 0, 0.37f}, {0, 0, 1000});
  });
  // At 1000 m/s one step covers 20 m, so five unhindered steps end near z 100.37. A bullet held at
  // the zone would still be near 20.
  world.Step(5, 0.02);
  ASSERT_EQ(Contacts_Of("zone").size(), 1u);
  EXPECT_EQ(Contacts_Of("bullet").size(), 1u);
  EXPECT_GT(bullet->transform.Position().z, 60.0f);
}

}  // namespace
}  // namespace sortie::test
