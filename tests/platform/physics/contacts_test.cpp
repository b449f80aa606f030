// Begin-contact reports: once per new pair, to both sides, with the first
// point of contact, and never again for a collider or body taken away.
#include <gtest/gtest.h>

#include "platform/physics/physics_test_support.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Moves its object by a set velocity every physics step, the way the flight
// control moves the player's aircraft.
class Transform_Mover : public Behaviour {
 public:
  Vec3 velocity{0};
  void Fixed_Update() override { transform().Translate(velocity * Time::Fixed_Delta_Time(), Space::World); }
};

class Contacts_Fixture : public ::testing::Test {
 protected:
  void SetUp() override { Contacts().clear(); }
  Test_World world;
};

struct Kinematic_Case {
  const char* name;
  bool withBody;
  size_t reports;
};

// Named in test listings by what they are, not by their bytes.
void PrintTo(const Kinematic_Case& c, std::ostream* os) { *os << c.name; }

class Moved_By_Transform : public Contacts_Fixture, public ::testing::WithParamInterface<Kinematic_Case> {};

// A pair needs a body on one side: scenery moved about by its transform alone
// does not report touching other scenery.
TEST_P(Moved_By_Transform, TouchingAStaticColliderReportsOnceOnBothSides) {
  const Kinematic_Case c = GetParam();
  Ref<Transform_Mover> mover;
  world.Load([&](Scene& s) {
    Game_Object& aircraft = Make_Box(s, "aircraft", {0, 0, 0});
    if (c.withBody) aircraft.Add_Component<Rigidbody>().isKinematic = true;
    aircraft.Add_Component<Contact_Recorder>();
    mover = aircraft.Add_Component<Transform_Mover>();
    mover->velocity = {0, 0, 50};
    Make_Box(s, "rock", {0, 0, 10}).Add_Component<Contact_Recorder>();
  });
  world.Step(30, 0.02);  // through the rock and out the other side
  const auto onAircraft = Contacts_Of("aircraft");
  const auto onRock = Contacts_Of("rock");
  ASSERT_EQ(onAircraft.size(), c.reports);
  ASSERT_EQ(onRock.size(), c.reports);
  if (c.reports == 0) return;
  EXPECT_EQ(onAircraft[0].other, "rock");
  EXPECT_EQ(onAircraft[0].rigidbody, nullptr);
  EXPECT_EQ(onRock[0].other, "aircraft");
  EXPECT_EQ(onRock[0].rigidbody, mover->gameObject().Get_Component<Rigidbody>());
  // The aircraft's nose meets the rock's near face.
  EXPECT_NEAR(onAircraft[0].contacts[0].point.z, 9.5f, 0.02f);
  EXPECT_NEAR(onAircraft[0].contacts[0].normal.z, -1.0f, 1e-3f);
  EXPECT_NEAR(onRock[0].contacts[0].normal.z, 1.0f, 1e-3f);
  EXPECT_NEAR(onAircraft[0].relativeVelocity.z, 50.0f, 1e-2f);
  EXPECT_NEAR(onRock[0].relativeVelocity.z, -50.0f, 1e-2f);

  // Back out and in again: a new touch after they parted.
  mover->velocity = {0, 0, -50};
  world.Step(30, 0.02);
  EXPECT_EQ(Contacts_Of("aircraft").size(), 2u);
  EXPECT_EQ(Contacts_Of("rock").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(BodyOrNone, Moved_By_Transform,
                         ::testing::Values(Kinematic_Case{"KinematicBody", true, 1},
                                           Kinematic_Case{"NoBody", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// An airframe of triangles, carried by a kinematic body, diving into a
// terrain of triangles: the one meets the other as its hull.
TEST_F(Contacts_Fixture, AKinematicMeshTouchingATerrainMeshReports) {
  world.Load([](Scene& s) {
    s.Create_Object("terrain").Add_Component<Mesh_Collider>().mesh = Ground_Mesh(100, 10);
    Game_Object& aircraft = s.Create_Object("aircraft");
    aircraft.transform.Set_Position({3, 10, 4});
    aircraft.Add_Component<Mesh_Collider>().mesh = Box_Mesh({2, 0.5f, 3});
    aircraft.Add_Component<Rigidbody>().isKinematic = true;
    aircraft.Add_Component<Contact_Recorder>();
    aircraft.Add_Component<Transform_Mover>().velocity = {0, -60, 80};
  });
  world.Step(15, 0.02);
  ASSERT_EQ(Contacts_Of("aircraft").size(), 1u);
  EXPECT_EQ(Contacts_Of("aircraft")[0].other, "terrain");
  EXPECT_NEAR(Contacts_Of("aircraft")[0].contacts[0].point.y, 0.0f, 0.02f) << "on the terrain's surface";
}

TEST_F(Contacts_Fixture, AChildCollidersTouchIsReportedOnTheBodysObjectToo) {
  Ref<Collider> wing;
  world.Load([&](Scene& s) {
    Game_Object& aircraft = s.Create_Object("aircraft");
    aircraft.Add_Component<Rigidbody>().isKinematic = true;
    aircraft.Add_Component<Contact_Recorder>();
    aircraft.Add_Component<Transform_Mover>().velocity = {0, 0, 50};
    Game_Object& w = Make_Box(s, "wing", {3, 0, 0});
    w.transform.Set_Parent(&aircraft.transform);
    w.Add_Component<Contact_Recorder>();
    wing = w.Get_Component<Collider>();
    Make_Box(s, "rock", {3, 0, 10}).Add_Component<Contact_Recorder>();
  });
  world.Step(15, 0.02);
  ASSERT_EQ(Contacts_Of("wing").size(), 1u);
  ASSERT_EQ(Contacts_Of("aircraft").size(), 1u);
  ASSERT_EQ(Contacts_Of("rock").size(), 1u);
  EXPECT_EQ(Contacts_Of("aircraft")[0].other, "rock");
  // The rock is told of the body's object, and of the wing as the collider.
  EXPECT_EQ(Contacts_Of("rock")[0].other, "aircraft");
  EXPECT_EQ(Contacts_Of("rock")[0].collider, wing.Get());
}

// A fast kinematic shot crossing two plates within one step.
Game_Object& Make_Shot(Scene& s) {
  Game_Object& shot = s.Create_Object("shot");
  shot.Add_Component<Sphere_Collider>().radius = 0.1f;
  shot.Add_Component<Rigidbody>().isKinematic = true;
  shot.Add_Component<Contact_Recorder>();
  shot.Add_Component<Transform_Mover>().velocity = {0, 0, 1500};  // 30 m a step
  return shot;
}

TEST_F(Contacts_Fixture, PairsTouchedInOneStepAreReportedEarliestFirst) {
  world.Load([](Scene& s) {
    Make_Box(s, "second", {0, 0, 14}, {2, 2, 0.1f}).Add_Component<Contact_Recorder>();
    Make_Box(s, "first", {0, 0, 12}, {2, 2, 0.1f}).Add_Component<Contact_Recorder>();
    Make_Shot(s).transform.Set_Position({0, 0, 0.5f});
  });
  world.Step(3, 0.02);
  const auto onShot = Contacts_Of("shot");
  ASSERT_EQ(onShot.size(), 2u);
  EXPECT_EQ(onShot[0].other, "first");
  EXPECT_EQ(onShot[1].other, "second");
  EXPECT_EQ(onShot[0].frame, onShot[1].frame) << "both in the same step";
}

enum class Removal { Destroy_Both, Disable_Collider };

std::string Name_Of(Removal r) { return r == Removal::Destroy_Both ? "DestroyBoth" : "DisableCollider"; }
void PrintTo(Removal r, std::ostream* os) { *os << Name_Of(r); }

class Removed_In_Report : public Contacts_Fixture, public ::testing::WithParamInterface<Removal> {};

// The bullet removes its body and collider on its first contact: the second
// plate it crossed in the same step hears nothing, and nothing follows.
TEST_P(Removed_In_Report, ARemovedColliderTakesNoFurtherContactsFromThatMomentOn) {
  const Removal removal = GetParam();
  world.Load([&](Scene& s) {
    Make_Box(s, "first", {0, 0, 12}, {2, 2, 0.1f}).Add_Component<Contact_Recorder>();
    Make_Box(s, "second", {0, 0, 14}, {2, 2, 0.1f}).Add_Component<Contact_Recorder>();
    Game_Object& shot = Make_Shot(s);
    shot.transform.Set_Position({0, 0, 0.5f});
    shot.Get_Component<Contact_Recorder>()->then = [removal](Contact_Recorder& r) {
      Game_Object& o = r.gameObject();
      if (removal == Removal::Destroy_Both) {
        o.scene().Destroy(*o.Get_Component<Rigidbody>());
        o.scene().Destroy(*o.Get_Component<Collider>());
      } else {
        o.Get_Component<Collider>()->Set_Enabled(false);
      }
    };
  });
  world.Step(20, 0.02);
  ASSERT_EQ(Contacts_Of("shot").size(), 1u);
  EXPECT_EQ(Contacts_Of("shot")[0].other, "first");
  EXPECT_EQ(Contacts_Of("first").size(), 1u) << "the struck side still hears of the contact that happened";
  EXPECT_EQ(Contacts_Of("second").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, Removed_In_Report, ::testing::Values(Removal::Destroy_Both, Removal::Disable_Collider),
                         [](const auto& info) { return Name_Of(info.param); });

TEST_F(Contacts_Fixture, IgnoredLayerPairsPassThroughEachOther) {
  Ref<Game_Object> bullet;
  world.Load([&](Scene& s) {
    Make_Box(s, "ghost", {0, 0, 10}, Vec3(1), 9).Add_Component<Contact_Recorder>();
    Make_Box(s, "wall", {0, 0, 20}, Vec3(1), 0);
    bullet = Make_Bullet(s, "bullet", {0, 0, 0.3f}, {0, 0, 300});
    bullet->layer = 8;
  });
  Physics::Ignore_Layer_Collision(8, 9);
  EXPECT_TRUE(Physics::Get_Ignore_Layer_Collision(9, 8));
  world.Step(10, 0.02);
  ASSERT_EQ(Contacts_Of("bullet").size(), 1u);
  EXPECT_EQ(Contacts_Of("bullet")[0].other, "wall");
  EXPECT_TRUE(Contacts_Of("ghost").empty());

  // Put on a layer the bullet touches, the ghost stops the next shot.
  world.scene().Find("ghost")->layer = 0;
  Rigidbody& body = *bullet->Get_Component<Rigidbody>();
  body.Set_Position({0, 0, 0.3f});
  body.velocity = {0, 0, 300};
  world.Step(10, 0.02);
  ASSERT_EQ(Contacts_Of("ghost").size(), 1u);
  EXPECT_EQ(Contacts_Of("ghost")[0].other, "bullet");
}

// The guns' bullets fly in close company on a layer that ignores itself;
// put on another layer, the same two bullets meet.
TEST_F(Contacts_Fixture, BulletsOfALayerThatIgnoresItselfPassThroughOneAnotherUntilMovedToAnother) {
  Ref<Game_Object> a, b;
  world.Load([&](Scene& s) {
    a = Make_Bullet(s, "a", {0, 0, 0}, {0, 0, 300});
    b = Make_Bullet(s, "b", {0, 0, 30.37f}, {0, 0, -300});
    a->layer = b->layer = 8;
  });
  Physics::Ignore_Layer_Collision(8, 8);
  world.Step(10, 0.02);
  EXPECT_TRUE(Contacts().empty());
  EXPECT_GT(a->transform.Position().z, 30.0f) << "straight through";
  a->layer = b->layer = 9;
  a->Get_Component<Rigidbody>()->Set_Position({0, 0, 0});
  b->Get_Component<Rigidbody>()->Set_Position({0, 0, 30.37f});
  world.Step(10, 0.02);
  ASSERT_EQ(Contacts_Of("a").size(), 1u);
  EXPECT_EQ(Contacts_Of("a")[0].other, "b");
  EXPECT_EQ(Contacts_Of("b").size(), 1u);
}

TEST_F(Contacts_Fixture, TwoMovingBodiesReportTheirContact) {
  world.Load([](Scene& s) {
    Game_Object& part = s.Create_Object("part");
    part.transform.Set_Position({0, 20, 30});
    part.Add_Component<Box_Collider>().size = {2, 2, 2};
    part.Add_Component<Rigidbody>().velocity = {0, 0, -20};
    part.Add_Component<Contact_Recorder>();
    // Aimed where the falling, oncoming part will be a tenth of a second later.
    Make_Bullet(s, "bullet", {0, 19.95f, 0}, {0, 0, 300});
  });
  world.Step(10, 0.02);
  ASSERT_EQ(Contacts_Of("bullet").size(), 1u);
  EXPECT_EQ(Contacts_Of("bullet")[0].other, "part");
  ASSERT_EQ(Contacts_Of("part").size(), 1u);
  EXPECT_EQ(Contacts_Of("part")[0].other, "bullet");
  EXPECT_NEAR(Contacts_Of("part")[0].relativeVelocity.z, -320.0f, 1.0f);
}

}  // namespace
}  // namespace sortie::test
