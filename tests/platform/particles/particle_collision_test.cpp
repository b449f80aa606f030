/*
 * Fires shells from a particle system at a wall of two boxes and checks which collision reports
 * come out. Fire_From places the gun and emits, Step moves the shells, and a struck collider leads
 * to On_Particle_Collision on the gun's enabled receivers, which fetch the details with
 * Get_Collision_Events. SetUp gives shells that end at their first hit; tests that need something
 * else change the settings before firing. The number of steps decides whether an impact has
 * happened yet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/math/rotation.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Sits on the shell effect and writes down every report it hears.
class Shell_Hits : public Behaviour, public Particle_Collision_Receiver {
 public:
  struct Report {
    int64_t frame;
    std::string object;
    std::vector<Particle_Collision_Event> events;
  };
  std::vector<Report> reports;

  void On_Particle_Collision(Game_Object& other) override {
    Report r{Time::Frame_Count(), other.name, {}};
    // Asked during a report, this yields the events of the collider being reported, not all of the
    // object's. The receiver has to sit on the same object as the particle system for this lookup
    // to work.
    const int n = gameObject().Get_Component<Particle_System>()->Get_Collision_Events(other, r.events);
    EXPECT_EQ(n, int(r.events.size()));
    reports.push_back(std::move(r));
  }
};

// A gun at the origin firing shells along +z at 300 m/s, and a wall of two
// boxes on one object ("Hull", left and right of x = 0) 20 m ahead, its face at z = 19.5.
class Shell_Collisions : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      Game_Object& gun = s.Create_Object("Gun");
      shells = &gun.Add_Component<Particle_System>();
      shells->main.simulationSpace = Particle_Space::World;
      shells->main.startSpeed = 300;
      shells->main.startLifetime = 2;
      // With no cone and no radius the shells leave from one point along one line, so hit points
      // can be stated exactly.
      shells->shape.angle = 0;
      shells->shape.radius = 0;
      shells->emission.rateOverTime = 0;
      shells->collision.enabled = true;
      shells->collision.lifetimeLoss = 1;
      hits = &gun.Add_Component<Shell_Hits>();

      Game_Object& hull = s.Create_Object("Hull");
      hull.transform.Set_Position(Vec3(0, 0, 20));
      // Spans x from -5 to 0 and its neighbour from 0 to 5, so a shot from x = -1 meets this box
      // and one from x = 1 the other.
      left = &hull.Add_Component<Box_Collider>();
      left->center = Vec3(-2.5f, 0, 0);
      left->size = Vec3(5, 5, 1);
      right = &hull.Add_Component<Box_Collider>();
      right->center = Vec3(2.5f, 0, 0);
      right->size = Vec3(5, 5, 1);
    });
  }
  // Shells from the gun moved sideways to x.
  void Fire_From(float x, int count) {
    // In world space, shells already in flight stay on their line when the gun moves, so two calls
    // in one frame make two separate groups.
    shells->transform().Set_Position(Vec3(x, 0, 0));
    shells->Emit(count);
  }

  Test_World world;
  // The scene owns what these four point at; once the hull is destroyed, left and right dangle.
  Particle_System* shells = nullptr;
  Shell_Hits* hits = nullptr;
  Box_Collider* left = nullptr;
  Box_Collider* right = nullptr;
};

TEST_F(Shell_Collisions, OneReportPerStruckColliderPerUpdateWithAnEventPerShell) {
  Fire_From(-1, 5);
  world.Step(3);  // 5 m a frame: the shells reach the wall in the fourth update
  EXPECT_TRUE(hits->reports.empty());
  world.Step(1);
  ASSERT_EQ(hits->reports.size(), 1u);
  const Shell_Hits::Report& r = hits->reports[0];
  EXPECT_EQ(r.object, "Hull");
  ASSERT_EQ(r.events.size(), 5u);
  for (const Particle_Collision_Event& e : r.events) {
    EXPECT_NEAR(e.intersection.z, 19.5f, 1e-3f);
    EXPECT_NEAR(e.intersection.x, -1.0f, 1e-3f);
    EXPECT_NEAR(e.normal.z, -1.0f, 1e-4f);
    // The speed before the impact, not what is left after it.
    EXPECT_NEAR(e.velocity.z, 300.0f, 1e-2f);
    EXPECT_TRUE(e.collider == left);
  }
  EXPECT_EQ(shells->Count(), 0u);  // lifetimeLoss 1: they end at the wall
  world.Step(5);
  EXPECT_EQ(hits->reports.size(), 1u);
}

TEST_F(Shell_Collisions, TwoCollidersOfOneObjectStruckInOneUpdateAreTwoReports) {
  Fire_From(-1, 3);
  Fire_From(1, 2);
  world.Step(4);
  ASSERT_EQ(hits->reports.size(), 2u);
  size_t leftCount = 0, rightCount = 0;
  for (const Shell_Hits::Report& r : hits->reports) {
    EXPECT_EQ(r.object, "Hull");
    ASSERT_FALSE(r.events.empty());
    const Collider* struck = r.events[0].collider.Get();
    for (const Particle_Collision_Event& e : r.events) EXPECT_TRUE(e.collider == struck);
    (struck == left ? leftCount : rightCount) = r.events.size();
  }
  EXPECT_EQ(leftCount, 3u);
  EXPECT_EQ(rightCount, 2u);
  // Asked outside a report, the object's events of that update come together.
  std::vector<Particle_Collision_Event> all;
  EXPECT_EQ(shells->Get_Collision_Events(left->gameObject(), all), 5);
}

TEST_F(Shell_Collisions, HitsInDifferentUpdatesAreSeparateReports) {
  Fire_From(-1, 2);
  world.Step(1);
  Fire_From(-1, 1);
  // The first two shells hit in the fourth update overall and the third, fired one update later,
  // in the fifth.
  world.Step(5);
  ASSERT_EQ(hits->reports.size(), 2u);
  EXPECT_EQ(hits->reports[0].events.size(), 2u);
  EXPECT_EQ(hits->reports[1].events.size(), 1u);
  EXPECT_EQ(hits->reports[1].frame, hits->reports[0].frame + 1);
}

TEST_F(Shell_Collisions, FastShellsDoNotPassThroughThinWalls) {
  struct Case {
    float speed;
    float thickness;
  };
  // At 60 frames a second 1000 m/s covers about 16.7 m per update and 3000 m/s covers 50 m, so
  // checking end points alone would miss walls 0.1 m and 0.02 m thick. The path between them has
  // to be tested.
  const Case cases[] = {{300, 1}, {1000, 0.1f}, {3000, 0.02f}};
  for (const Case& c : cases) {
    hits->reports.clear();
    left->size = Vec3(5, 5, c.thickness);
    right->size = Vec3(5, 5, c.thickness);
    shells->main.startSpeed = c.speed;
    Fire_From(-1, 1);
    world.Step(30);
    ASSERT_EQ(hits->reports.size(), 1u) << c.speed << " m/s into " << c.thickness << " m";
    EXPECT_NEAR(hits->reports[0].events[0].intersection.z, 20 - c.thickness / 2, 1e-3f);
  }
}

TEST_F(Shell_Collisions, OnlyTheChosenLayersAreStruck) {
  left->gameObject().layer = 11;
  // -7169 is ~7168, and 7168 = 1024 + 2048 + 4096, which are bits 10, 11 and 12.
  shells->collision.collidesWith = -7169;  // every layer but 10, 11 and 12
  Fire_From(-1, 1);
  world.Step(10);
  EXPECT_TRUE(hits->reports.empty());
  EXPECT_EQ(shells->Count(), 1u);
  EXPECT_GT(shells->Positions()[0].z, 20.0f);
}

TEST_F(Shell_Collisions, TriggersAreFlownThroughNotStruck) {
  left->isTrigger = true;
  right->isTrigger = true;
  Fire_From(-1, 1);
  world.Step(10);
  EXPECT_TRUE(hits->reports.empty());
}

TEST_F(Shell_Collisions, BouncingShellsComeBackAndLoseWhatIsAuthored) {
  shells->collision.lifetimeLoss = 0.25f;
  shells->collision.bounce = 0.5f;
  shells->collision.dampen = 0;
  Fire_From(-1, 1);
  world.Step(4);
  ASSERT_EQ(shells->Count(), 1u);
  // 300 m/s times a bounce of 0.5, reversed; with dampen at 0 nothing else slows the shell.
  EXPECT_NEAR(shells->Velocities()[0].z, -150.0f, 1e-2f);
  EXPECT_LT(shells->Positions()[0].z, 19.5f);
  // Its lifetime of 2 s is now 1.5 s: it dies at 1.5 s, not 2.
  world.Step(84);
  // 88 updates in, about 1.47 s, the shell still lives; three more bring it to about 1.52 s, past
  // its shortened life.
  EXPECT_EQ(shells->Count(), 1u);
  world.Step(3);
  EXPECT_EQ(shells->Count(), 0u);
}

TEST_F(Shell_Collisions, LocalSpaceShellsStrikeAndBounceWhereTheyAreInTheWorld) {
  // A gun turned to fire along +x, 20 m short of the wall's edge, riding with its shells.
  shells->main.simulationSpace = Particle_Space::Local;
  shells->collision.lifetimeLoss = 0;
  shells->collision.bounce = 1;
  shells->transform().Set_Position(Vec3(-25, 0, 20));
  shells->transform().Set_Rotation(Euler(0, 90, 0));
  shells->Emit(1);
  world.Step(4);
  ASSERT_EQ(hits->reports.size(), 1u);
  // The left box ends at x = -2.5 - 2.5 = -5. In the gun's own space the hit would lie at z = 20,
  // so these values show that reports are in world space.
  EXPECT_NEAR(hits->reports[0].events[0].intersection.x, -5.0f, 1e-3f);
  EXPECT_NEAR(hits->reports[0].events[0].normal.x, -1.0f, 1e-4f);
  EXPECT_NEAR(hits->reports[0].events[0].velocity.x, 300.0f, 1e-2f);
  ASSERT_EQ(shells->Count(), 1u);
  EXPECT_NEAR(shells->Velocities()[0].x, -300.0f, 1e-2f);
  EXPECT_LT(shells->Positions()[0].x, -5.0f);
}

TEST_F(Shell_Collisions, ADisabledReceiverHearsNothing) {
  hits->Set_Enabled(false);
  Fire_From(-1, 1);
  world.Step(5);
  EXPECT_TRUE(hits->reports.empty());
  EXPECT_EQ(shells->Count(), 0u);  // the collision itself still happened
}

TEST_F(Shell_Collisions, TimeScaleZeroHoldsShellsShortOfTheWall) {
  Fire_From(-1, 1);
  world.Step(2);
  Time::Set_Time_Scale(0);
  world.Step(60);
  EXPECT_TRUE(hits->reports.empty());
  Time::Set_Time_Scale(1);
  // Two updates before the pause and two after it make the four needed to reach the wall.
  world.Step(2);
  EXPECT_EQ(hits->reports.size(), 1u);
}

TEST_F(Shell_Collisions, AReceiverMayRemoveWhatWasStruckAndMakeNewEffects) {
  // What the shell hit component does: impact effects at each point. The
  // new systems join from the next frame on.
  class Spawner : public Behaviour, public Particle_Collision_Receiver {
   public:
    int made = 0;
    void On_Particle_Collision(Game_Object& other) override {
      std::vector<Particle_Collision_Event> events;
      gameObject().Get_Component<Particle_System>()->Get_Collision_Events(other, events);
      for (const auto& e : events) {
        gameObject().scene().Instantiate([](Game_Object& root) { root.Add_Component<Particle_System>(); },
                                         e.intersection);
        ++made;
      }
      // Takes effect at the end of the frame, so other stays valid for the rest of the callback.
      gameObject().scene().Destroy(other);
    }
  };
  Spawner& spawner = shells->gameObject().Add_Component<Spawner>();
  Fire_From(-1, 4);
  world.Step(6);
  EXPECT_EQ(spawner.made, 4);
  // The gun's own system plus one impact effect for each of the four shells.
  EXPECT_EQ(Particle_System::All().size(), 5u);
  EXPECT_EQ(world.scene().Find("Hull"), nullptr);
}

}  // namespace
}  // namespace sortie::test
