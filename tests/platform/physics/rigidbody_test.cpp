// Moving bodies: what they do on their own (velocity, spin, gravity, time
// scale) and against the static world (landing, resting, bouncing).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/math/random.h"
#include "platform/math/rotation.h"
#include "platform/physics/physics_test_support.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Steps small scenes at 0.02 s a step and compares the bodies with motion worked out by hand or
// with bounds they must keep. Load builds the scene and stores Refs to what the test needs, Step
// advances it, and the checks read transforms and velocities through those Refs. Contact reports
// arrive another way: Contact_Recorder appends them to the static list behind Contacts(), which
// outlives a test, so SetUp empties it or earlier landings would be counted too. The determinism
// test at the end builds its own worlds and does not use this fixture.
class Bodies : public ::testing::Test {
 protected:
  void SetUp() override { Contacts().clear(); }
  Test_World world;
};

// The parts of a destroyed aircraft: a body added at run time with a given
// velocity and spin flies on with them and falls.
TEST_F(Bodies, ABodyAddedAtRunTimeMovesWithItsVelocityAndSpinAndFalls) {
  Ref<Game_Object> part;
  world.Load([&](Scene& s) {
    part = s.Create_Object("part");
    part->transform.Set_Position({0, 100, 0});
    part->Add_Component<Box_Collider>();
  });
  // Five frames with a collider but no body, to show that the later motion comes from the body
  // alone.
  world.Step(5, 0.02);
  EXPECT_EQ(part->transform.Position(), Vec3(0, 100, 0)) << "no body, no motion";
  Rigidbody& body = part->Add_Component<Rigidbody>();
  body.mass = 1000;
  body.velocity = {10, 5, 0};
  body.angularVelocity = {0, 2, 0};
  // With drag the spin would fade and the heading would end short of two radians.
  body.angularDrag = 0;
  // Fifty steps drop the body by 9.81 * 0.0004 * 1275 = 5.003 m, so it ends at y = 99.997. The
  // exact parabola gives 100.095, far outside the tolerance, so these checks pin down the order of
  // integration as well as gravity.
  world.Step(50, 0.02);  // one second of fixed steps
  const Vec3 p = part->transform.Position();
  EXPECT_NEAR(p.x, 10.0f, 1e-3f);
  // Velocity first, then position, each step: y falls by g dt^2 (1 + 2 + ... + 50).
  EXPECT_NEAR(p.y, 100.0f + 5.0f - 9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-3f);
  EXPECT_NEAR(body.velocity.y, 5.0f - 9.81f, 1e-3f);
  // Two radians about up: heading grows by 114.6 degrees.
  EXPECT_NEAR(part->transform.Euler_Angles().y, 2.0f * kRad_To_Deg, 0.05f);
}

// A homing bullet turns its body in a physics step and reads its object's
// forward for the new velocity: the object shows the turn one step later.
class Body_Turner : public Behaviour {
 public:
  // One entry for each fixed step, taken before that step sets the rotation.
  std::vector<Vec3> forwardsSeen;
  void Fixed_Update() override {
    Rigidbody* body = gameObject().Get_Component<Rigidbody>();
    // Read before Set_Rotation, since the last check in this method compares the object's forward
    // with this value to show that it has not moved within the step.
    forwardsSeen.push_back(transform().Forward());
    // The rotation is absolute, not added to the last one, so later steps set the same 90 degrees
    // and the body stays facing +x.
    body->Set_Rotation(Angle_Axis(90, {0, 1, 0}));
    EXPECT_NEAR(glm::dot(body->Rotation() * Vec3(0, 0, 1), Vec3(1, 0, 0)), 1.0f, 1e-5f)
        << "the body reads back its new rotation at once";
    EXPECT_NEAR(transform().Forward().z, forwardsSeen.back().z, 1e-6f) << "the object has not turned yet";
  }
};

TEST_F(Bodies, ARotationSetOnTheBodyReachesTheObjectAtTheNextStep) {
  Ref<Body_Turner> turner;
  world.Load([&](Scene& s) {
    Game_Object& o = s.Create_Object("bullet");
    o.Add_Component<Rigidbody>().useGravity = false;
    turner = o.Add_Component<Body_Turner>();
  });
  world.Step(4, 0.02);
  // Stops the test before the two reads by index if fewer than two steps ran.
  ASSERT_GE(turner->forwardsSeen.size(), 2u);
  EXPECT_NEAR(turner->forwardsSeen[0].z, 1.0f, 1e-5f) << "first step: still facing +z";
  EXPECT_NEAR(turner->forwardsSeen[1].x, 1.0f, 1e-5f) << "next step: the turn has arrived";
}

TEST_F(Bodies, TimeScaleZeroFreezesBodiesWhereTheyAre) {
  Ref<Rigidbody> body;
  world.Load([&](Scene& s) {
    Game_Object& o = s.Create_Object("part");
    o.transform.Set_Position({0, 50, 0});
    body = o.Add_Component<Rigidbody>();
    body->velocity = {3, 0, 0};
    body->angularVelocity = {1, 0, 0};
  });
  // Let it fall and spin first, so that there is a real motion to freeze.
  world.Step(10, 0.02);
  const Vec3 position = body->transform().Position();
  const Quat rotation = body->transform().Rotation();
  const Vec3 velocity = body->velocity;
  Time::Set_Time_Scale(0);
  world.Step(60, 0.02);
  // Exact equality, not a tolerance: over 60 frames even a tiny drift would show. Velocity is
  // compared too, because gravity must not build up while time stands still.
  EXPECT_EQ(body->transform().Position(), position);
  EXPECT_EQ(body->transform().Rotation(), rotation);
  EXPECT_EQ(body->velocity, velocity);
  Time::Set_Time_Scale(1);
  world.Step(5, 0.02);
  // The kept velocity is downward, so five steps at normal scale are enough to see it fall on.
  EXPECT_LT(body->transform().Position().y, position.y);
}

// A wing's collider belongs to the nearest enabled body up its tree: its own
// while it has one, else the fuselage's, else none once taken off.
TEST_F(Bodies, AColliderBelongsToTheNearestEnabledBodyUpItsTree) {
  Ref<Collider> wing;
  Ref<Rigidbody> fuselageBody, wingBody;
  world.Load([&](Scene& s) {
    Game_Object& aircraft = s.Create_Object("aircraft");
    fuselageBody = aircraft.Add_Component<Rigidbody>();
    // Both bodies are kinematic, so gravity does not move them and only ownership changes in this
    // test.
    fuselageBody->isKinematic = true;
    Game_Object& w = Make_Box(s, "wing", {3, 0, 0});
    w.transform.Set_Parent(&aircraft.transform);
    wing = w.Get_Component<Collider>();
    wingBody = w.Add_Component<Rigidbody>();
    wingBody->isKinematic = true;
  });
  EXPECT_EQ(wing->Attached_Rigidbody(), wingBody.Get());
  // The owner is read straight after the switch, with no step between, so disabling and enabling
  // must take effect at once.
  wingBody->Set_Enabled(false);
  EXPECT_EQ(wing->Attached_Rigidbody(), fuselageBody.Get());
  wingBody->Set_Enabled(true);
  EXPECT_EQ(wing->Attached_Rigidbody(), wingBody.Get());
  world.scene().Destroy(*wingBody);
  // A destroyed component is removed at the end of the frame, so a frame has to pass before the
  // owner is read.
  world.Step();
  EXPECT_EQ(wing->Attached_Rigidbody(), fuselageBody.Get());
  // Off the tree and without a body of its own, the wing has no body above it to belong to.
  wing->transform().Set_Parent(nullptr);
  EXPECT_EQ(wing->Attached_Rigidbody(), nullptr);
}

TEST_F(Bodies, ARemovedBodyStopsAtOnce) {
  Ref<Rigidbody> body;
  world.Load([&](Scene& s) {
    body = s.Create_Object("part").Add_Component<Rigidbody>();
    body->velocity = {100, 0, 0};
  });
  world.Step(2, 0.02);
  const Vec3 position = body->transform().Position();
  // The component still exists during the next frame's fixed steps. At 100 m/s those three steps
  // would carry the part 6 m if the body went on being moved.
  world.scene().Destroy(*body);
  world.Step(1, 0.06);  // three fixed steps before the removal at the end of the frame
  EXPECT_FALSE(body);
  // The Ref to the body is empty by now, so the object, which outlives its component, is looked up
  // by name.
  EXPECT_EQ(world.scene().Find("part")->transform.Position(), position);
}

// Name_Of uses the values of both enums as indices into its name arrays, so a new or moved entry
// needs the same change there.
enum class Floor { Box, Mesh };
enum class Faller { Box, Sphere, Capsule, Hull, Mesh_Not_Convex };

struct Landing_Case {
  Floor floor;
  Faller faller;
  float resting;  // height of the body's origin once at rest
};

// Deriving from Bodies brings its SetUp along, which the count of landings depends on.
class Landing : public Bodies, public ::testing::WithParamInterface<Landing_Case> {};

TEST_P(Landing, ADroppedBodyComesToRestOnTheFloorAndReportsTheLandingOnce) {
  const Landing_Case c = GetParam();
  // This case logs a message on purpose, checked at the end, so the world is told before the scene
  // loads.
  if (c.faller == Faller::Mesh_Not_Convex) world.Expect_Errors();
  Ref<Rigidbody> body;
  world.Load([&](Scene& s) {
    Game_Object& floor = s.Create_Object("floor");
    if (c.floor == Floor::Box) {
      // Half a metre down puts the top of the 1 m thick box at y = 0, level with the mesh floor,
      // so one resting height serves both floors.
      floor.transform.Set_Position({0, -0.5f, 0});
      floor.Add_Component<Box_Collider>().size = {40, 1, 40};
    } else {
      // A 40 m square in 5 m cells, the same area as the box floor.
      floor.Add_Component<Mesh_Collider>().mesh = Ground_Mesh(20, 8);
    }
    Game_Object& o = s.Create_Object("faller");
    // Slightly off the origin, because the floor mesh has a vertex there.
    o.transform.Set_Position({0.3f, 6, -0.2f});
    switch (c.faller) {
      case Faller::Box:
        o.Add_Component<Box_Collider>().size = {1, 0.6f, 1};
        break;
      case Faller::Sphere:
        o.Add_Component<Sphere_Collider>();
        break;
      case Faller::Capsule:
        o.Add_Component<Capsule_Collider>().direction = 2;  // lying along z
        break;
      case Faller::Hull:
      case Faller::Mesh_Not_Convex: {
        Mesh_Collider& m = o.Add_Component<Mesh_Collider>();
        m.mesh = Box_Mesh({0.5f, 0.3f, 0.5f});
        // Hull and Mesh_Not_Convex share one mesh and differ only in this flag, and both must come
        // to rest at 0.3.
        m.convex = c.faller == Faller::Hull;
        break;
      }
    }
    o.Add_Component<Contact_Recorder>();
    body = o.Add_Component<Rigidbody>();
    body->velocity = {1, 0, 0};
  });
  // The fall of under 6 m takes about 1.1 s of these 4 s, which leaves nearly 3 s to settle.
  world.Step(200, 0.02);
  const Vec3 p = body->transform().Position();
  EXPECT_NEAR(p.y, c.resting, 0.03f) << "on the floor, not in it";
  EXPECT_LT(glm::length(body->velocity), 0.25f) << "at rest";
  // Keeping its 1 m/s for the whole 4 s would take the body from 0.3 to 4.3.
  EXPECT_LT(p.x, 3.0f) << "friction stopped the slide";
  // ASSERT guards the index on the next line as well as the count.
  ASSERT_EQ(Contacts_Of("faller").size(), 1u) << "landing once, not once a step while resting";
  EXPECT_EQ(Contacts_Of("faller")[0].other, "floor");
  if (c.faller == Faller::Mesh_Not_Convex) {
    EXPECT_TRUE(world.Log_Contains("Mesh collider on 'faller' is moved by a rigid body but is not convex"));
  }
}

// Pairs each floor with each faller. The resting height is half the body's height: 0.3 for the box
// and the two meshes, and the radius of 0.5 for the sphere and the lying capsule.
std::vector<Landing_Case> Landing_Cases() {
  std::vector<Landing_Case> out;
  for (Floor f : {Floor::Box, Floor::Mesh}) {
    out.push_back({f, Faller::Box, 0.3f});
    out.push_back({f, Faller::Sphere, 0.5f});
    out.push_back({f, Faller::Capsule, 0.5f});
    out.push_back({f, Faller::Hull, 0.3f});
    out.push_back({f, Faller::Mesh_Not_Convex, 0.3f});
  }
  return out;
}

std::string Name_Of(const Landing_Case& c) {
  const char* floors[] = {"BoxFloor", "MeshFloor"};
  const char* fallers[] = {"Box", "Sphere", "Capsule", "Hull", "MeshNotConvex"};
  return std::string(floors[int(c.floor)]) + "_" + fallers[int(c.faller)];
}
void PrintTo(const Landing_Case& c, std::ostream* os) { *os << Name_Of(c); }

INSTANTIATE_TEST_SUITE_P(FloorsAndShapes, Landing, ::testing::ValuesIn(Landing_Cases()),
                         [](const auto& info) { return Name_Of(info.param); });

TEST_F(Bodies, ASpinningPartTumblingOntoTheGroundStaysAboveIt) {
  Ref<Rigidbody> body;
  world.Load([&](Scene& s) {
    s.Create_Object("ground").Add_Component<Mesh_Collider>().mesh = Ground_Mesh(50, 10);
    Game_Object& o = s.Create_Object("wing");
    o.transform.Set_Position({0, 4, 0});
    o.Add_Component<Box_Collider>().size = {4, 0.2f, 1};
    body = o.Add_Component<Rigidbody>();
    body->velocity = {8, 0, 3};
    body->angularVelocity = {-5, 4, 5};
  });
  // One frame at a time, so that a corner dipping below the ground for a moment is caught, not
  // just the final pose.
  for (int frame = 0; frame < 300; ++frame) {
    world.Step(1, 0.02);
    const World_Shape shape = body->gameObject().Get_Component<Collider>()->Current_Shape();
    // Every corner of the wing stays above the ground (give or take the skin).
    for (int k = 0; k < 8; ++k) {
      // The bits of k pick the signs of the half extents 2, 0.1 and 0.5: k = 5 gives (2, -0.1,
      // 0.5). The axes then turn that corner into world space.
      const Vec3 corner = shape.center + shape.axes * Vec3(k & 1 ? 2.0f : -2.0f, k & 2 ? 0.1f : -0.1f,
                                                           k & 4 ? 0.5f : -0.5f);
      ASSERT_GT(corner.y, -0.02f) << "frame " << frame;
    }
  }
  EXPECT_LT(glm::length(body->velocity), 0.5f);
}

TEST_F(Bodies, BouncyBallsBounceAndDullOnesDoNot) {
  Ref<Rigidbody> bouncy, dull;
  world.Load([&](Scene& s) {
    // Both balls land on this same floor of bounciness 1, so the dull one staying down shows that
    // the floor's value alone does not make a bounce.
    Make_Box(s, "floor", {0, -0.5f, 0}, {40, 1, 40}).Get_Component<Collider>()->bounciness = 1;
    for (auto [name, bounce, x] : {std::tuple{"bouncy", 1.0f, -5.0f}, std::tuple{"dull", 0.0f, 5.0f}}) {
      Game_Object& o = s.Create_Object(name);
      // With a radius of 0.5 the ball falls 5 m and touches the floor when its centre is at 0.5.
      o.transform.Set_Position({x, 5.5f, 0});
      o.Add_Component<Sphere_Collider>().bounciness = bounce;
      (bounce > 0 ? bouncy : dull) = o.Add_Component<Rigidbody>();
    }
  });
  float highestAfterLanding = 0;
  bool landed = false;
  // The fall takes about 1 s and the rise as long again, so the top of the first bounce, near
  // frame 101, lies well within the 150 frames.
  for (int frame = 0; frame < 150; ++frame) {
    world.Step(1, 0.02);
    const float y = bouncy->transform().Position().y;
    if (y < 0.6f) landed = true;
    // Heights count only after the landing; otherwise the start at 5.5 would pass the check
    // without a bounce.
    if (landed) highestAfterLanding = std::max(highestAfterLanding, y);
  }
  EXPECT_TRUE(landed);
  // From a contact height of 0.5, a peak of 4.8 is 4.3 m of the 5 m fallen, or 86 percent.
  EXPECT_GT(highestAfterLanding, 4.8f) << "a bounciness of 1 gives back nearly all the height";
  EXPECT_NEAR(dull->transform().Position().y, 0.5f, 0.02f);
}

// Wreck parts: colliders switched on, made convex and moved to layer 0, each
// part given a body, fly apart while the aircraft's root stays put.
TEST_F(Bodies, WreckPartsFallAwayFromTheirStillRootAndLandOnTheGround) {
  Ref<Game_Object> root, fuselage, wing;
  world.Load([&](Scene& s) {
    // Wide triangles: the parts fly a few hundred metres before they come down.
    s.Create_Object("sea").Add_Component<Mesh_Collider>().mesh = Ground_Mesh(2000, 4);
    root = s.Create_Object("aircraft");
    root->transform.Set_Position({0, 30, 0});
    for (auto [name, x] : {std::pair{"fuselage", 0.0f}, std::pair{"wing", 3.0f}}) {
      Game_Object& part = s.Create_Object(name, &root->transform);
      // Each part is 3 m long in x, so the fuselage ends and the wing begins at x = 1.5: they
      // start out face to face.
      part.transform.Set_Local_Position({x, 0, 0});
      part.layer = 11;
      Mesh_Collider& m = part.Add_Component<Mesh_Collider>();
      m.mesh = Box_Mesh({1.5f, 0.5f, 0.5f});
      // Colliders stay off while the aircraft is whole, and are switched on below when it breaks
      // up.
      m.Set_Enabled(false);
      (x == 0 ? fuselage : wing) = part;
    }
  });
  world.Step(3, 0.02);
  const Vec3 velocity(0, 0, 60);
  for (Game_Object* part : {fuselage.Get(), wing.Get()}) {
    Mesh_Collider* m = part->Get_Component<Mesh_Collider>();
    m->Set_Enabled(true);
    m->convex = true;
    part->layer = 0;
    Rigidbody& body = part->Add_Component<Rigidbody>();
    body.mass = 1000;
    body.velocity = velocity * 1.5f;
    // The extra 10 m/s takes the wing away from the fuselage it touches. In the 0.1 s before the
    // check it adds 1 m, from x = 3 to about 4.
    if (part == wing.Get()) body.velocity += Vec3(10, 0, 0);
  }
  world.Step(5, 0.02);
  EXPECT_EQ(root->transform.Position(), Vec3(0, 30, 0)) << "the root stays where it burst";
  // 90 is the 60 m/s scaled by 1.5, and 0.1 s is five steps.
  EXPECT_NEAR(fuselage->transform.Position().z, 90 * 0.1f, 1e-2f);
  EXPECT_GT(wing->transform.Position().x, 3.9f) << "flung outward";
  // Falling 29.5 m takes about 2.5 s, so these 6 s cover the fall and the slide that follows.
  world.Step(300, 0.02);
  for (Game_Object* part : {fuselage.Get(), wing.Get()}) {
    EXPECT_NEAR(part->transform.Position().y, 0.5f, 0.05f) << part->name << " lies on the sea mesh";
  }
}

// Same scene twice, same result to the bit.
TEST(Bodies_Determinism, TheSameSceneStepsToTheSameStateEveryRun) {
  // Builds, steps and tears down a whole world, so the second run cannot inherit anything from the
  // first through the world object.
  auto Run = [] {
    Test_World world;
    std::vector<Ref<Rigidbody>> bodies;
    world.Load([&](Scene& s) {
      s.Create_Object("ground").Add_Component<Mesh_Collider>().mesh = Ground_Mesh(30, 6);
      Make_Box(s, "rock", {2, 1, 2}, {3, 2, 3});
      // The fixed seed gives both runs the same numbers, provided they are drawn in the same
      // order.
      Random_Generator random(42);
      for (int i = 0; i < 30; ++i) {
        Game_Object& o = s.Create_Object("part");
        // Inside braces the three draws are evaluated left to right, as C++ guarantees. Plain
        // function arguments carry no such promise.
        o.transform.Set_Position({random.Range(-8, 8), random.Range(3, 12), random.Range(-8, 8)});
        // Shapes take turns by index: a sphere or box uses up one draw and a capsule none. Adding
        // or moving a draw shifts all the values after it.
        if (i % 3 == 0) o.Add_Component<Sphere_Collider>().radius = random.Range(0.2f, 0.8f);
        if (i % 3 == 1) o.Add_Component<Box_Collider>().size = {random.Range(0.3f, 2), 0.4f, 1};
        if (i % 3 == 2) o.Add_Component<Capsule_Collider>().direction = 0;
        Rigidbody& b = o.Add_Component<Rigidbody>();
        b.velocity = random.Inside_Unit_Sphere() * 10.0f;
        b.angularVelocity = random.Inside_Unit_Sphere() * 5.0f;
        bodies.push_back(b);
      }
    });
    world.Step(150, 0.02);
    std::vector<float> state;
    for (auto& b : bodies) {
      const Vec3 p = b->transform().Position();
      const Quat q = b->transform().Rotation();
      // Ten floats for each body, 300 in all, in creation order.
      state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, b->velocity.x, b->velocity.y, b->velocity.z});
    }
    return state;
  };
  const std::vector<float> first = Run();
  const std::vector<float> second = Run();
  // The sizes must match first, because the comparison below reads that many bytes from both
  // vectors.
  ASSERT_EQ(first.size(), second.size());
  // Compares bytes rather than values, so even 0 against -0 would count as a difference.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace sortie::test
