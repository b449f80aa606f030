// Hits, thresholds and the destruction of every kind of enemy unit.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/enemy/damage_control_air.h"
#include "game/enemy/damage_control_base.h"
#include "game/enemy/damage_control_props.h"
#include "game/enemy/damage_control_ship.h"
#include "game/enemy/damage_control_ship_turret.h"
#include "game/enemy/npc_id.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_path.h"
#include "support/case_name.h"
#include "support/enemy_scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Shared scene for the damage tests: a referee holding score and radar, plus whatever units a test
// builds. Tests strike units through Set_Damage, check what happens at once, then step the world
// to see what only changes with a frame.
class Enemy_Damage_Test : public ::testing::Test {
 protected:
  // The referee is added before the units are built, and one frame runs afterwards. Without that
  // frame the enemy count and the radar would not yet know the units.
  void Load(std::function<void(Scene&)> build) {
    world.Load([&](Scene& scene) {
      referee = Add_Referee(scene);
      build(scene);
    });
    world.Step();  // the units register
  }
  // The name must exist in the scene, since the result of Find is dereferenced directly. Where an
  // object may be gone, call Find and test the pointer.
  Game_Object& Object(const std::string& name) { return *world.scene().Find(name); }
  template <class T>
  T& Get(const std::string& name) {
    return *Object(name).Get_Component<T>();
  }
  const Score_Data& Data() { return referee.score->Current_Score_Data(); }
  // Looks the name up without inserting it, so asking for a kill that was not booked gives 0 and
  // leaves the size of Kills_Dic as it was.
  int Kills(const std::string& name) {
    auto it = Data().Kills_Dic.find(name);
    return it == Data().Kills_Dic.end() ? 0 : it->second;
  }
  // The spin is checked by range and not by value: each axis stays within 5 either way, and the
  // three together must not be zero.
  static void Expect_Spin(const Rigidbody& body) {
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(body.angularVelocity[axis], -5.0f);
      EXPECT_LE(body.angularVelocity[axis], 5.0f);
    }
    EXPECT_GT(glm::length(body.angularVelocity), 0.0f);
  }

  Test_World world;
  Referee referee;
};

// One row per kind of unit. The expectations differ in whether death comes at zero or only below
// it, whether a kill is booked, and which message the object receives.
struct Kind_Case {
  const char* what;
  std::function<void(Scene&)> build;
  const char* target;    // the object whose damage control takes the hits
  int fatalHit;          // 100 durability, 10 a hit
  const char* kill;      // the name booked, or nullptr
  int linkage, shipDestroyed;  // messages on the target's object
};

class Kind_Test : public Enemy_Damage_Test, public ::testing::WithParamInterface<Kind_Case> {};

TEST_P(Kind_Test, The_Unit_Falls_To_Its_Fatal_Hit_And_Books_Its_Kill_With_That_Hits_Distance) {
  const Kind_Case& c = GetParam();
  Load(c.build);
  Ref<NPC_Damage_Control_Base_CS> damage = Get<NPC_Damage_Control_Base_CS>(c.target);
  const int enemiesBefore = referee.score->Enemy_Count();
  // Brings the unit to one hit short of death. With fatalHit 11, ten hits take 100 down to exactly
  // 0 and it still stands; the aircraft's 10 means that reaching 0 already destroys it. The
  // distances run from 1 upwards, so none of them can be mistaken for the 250 of the fatal hit.
  for (int hit = 1; hit < c.fatalHit; ++hit) damage->Set_Damage(float(hit), 10);
  EXPECT_FALSE(damage->Is_Dead()) << "standing at " << damage->hitPoint;
  EXPECT_EQ(Data().Kills_Dic.size(), 0u);

  damage->Set_Damage(250, 10);
  EXPECT_TRUE(damage->Is_Dead());
  if (c.kill) {
    EXPECT_EQ(Kills(c.kill), 1);
    EXPECT_EQ(Data().shotDist, 250.0f);
    // The enemy count falls only for units that book a kill; a turret or a prop leaves it as it
    // was.
    EXPECT_EQ(referee.score->Enemy_Count(), enemiesBefore - 1);
  } else {
    EXPECT_EQ(Data().Kills_Dic.size(), 0u);
    EXPECT_EQ(referee.score->Enemy_Count(), enemiesBefore);
  }
  // Taken after death, so the next hit has to leave even a negative value alone.
  const float left = damage->hitPoint;
  damage->Set_Damage(300, 10);  // a wreck takes no more
  EXPECT_EQ(damage->hitPoint, left);

  auto& recorder = Get<Message_Recorder_CS>(c.target);
  EXPECT_EQ(recorder.linkage, c.linkage);
  EXPECT_EQ(recorder.shipDestroyed, c.shipDestroyed);

  world.Step();
  // The Ref turns false once the component is destroyed, which takes a frame. Up to here the dead
  // component could still be read.
  EXPECT_FALSE(damage) << "the damage control goes";
  ASSERT_NE(world.scene().Find(c.target), nullptr) << "the object stays as the wreck";
  // Units without an id are passed over. Those that have one must be off the radar although their
  // object is still in the scene.
  if (auto* id = Object(c.target).Get_Component<NPC_ID_CS>()) {
    EXPECT_FALSE(referee.radar->Radar_Prop_Dic.contains(Ref<Transform>(id->transform())));
  }
}

void Ground(Scene& s) { Add_Unit<NPC_Damage_Control_Base_CS>(s, "Gun", Unit_Type::Ground, 100); }
void Prop(Scene& s) { Add_Unit<NPC_Damage_Control_Props_CS>(s, "Mast", Unit_Type::Ground, 100); }
void Fighter(Scene& s) { s.Instantiate(Aircraft()); }
void Hull(Scene& s) { Add_Ship(s, {.turrets = 1, .hullHitPoint = 100}); }
// Two turrets, so that losing one does not sink the ship. With a single turret its fall would also
// book the ship's kill, and the row expects none.
void Turret(Scene& s) { Add_Ship(s, {.turrets = 2, .turretHitPoint = 100}); }

// The hull is the only row whose object gets the ship message in place of the linkage message; the
// prop gets neither.
INSTANTIATE_TEST_SUITE_P(Enemies, Kind_Test,
                         ::testing::Values(Kind_Case{"ground_unit", Ground, "Gun", 11, "Gun", 1, 0},
                                           Kind_Case{"aircraft", Fighter, "Fighter", 10, "Fighter", 1, 0},
                                           Kind_Case{"ship_hull", Hull, "Ship", 11, "Ship", 0, 1},
                                           Kind_Case{"ship_turret", Turret, "Turret_0", 11, nullptr, 1, 0},
                                           Kind_Case{"props", Prop, "Mast", 11, nullptr, 0, 0}),
                         Case_Named_By<&Kind_Case::what>{});

TEST_F(Enemy_Damage_Test, A_Ground_Unit_Throws_Its_Parts_Outward_And_Burns_Where_It_Stood) {
  const Vec3 at(10, 0, 20);
  Load([&](Scene& s) {
    // Durability 10 against a hit of 11 leaves -1, below zero as a ground unit needs.
    auto& gun = Add_Unit<NPC_Damage_Control_Base_CS>(s, "Gun", Unit_Type::Ground, 10, at);
    for (auto [name, offset] : {std::pair{"Barrel", Vec3(0, 0, 2)}, {"Shield", Vec3(3, 4, 0)}, {"Base", Vec3(0)}}) {
      Game_Object& part = s.Create_Object(name, &gun.transform());
      part.transform.Set_Position(at + offset);
      gun.blowUpParts.push_back(part.transform);
    }
    s.Create_Object("Recoil", &gun.transform()).Add_Component<Animation>();
  });
  Get<NPC_Damage_Control_Base_CS>("Gun").Set_Damage(40, 11);

  // Parts fly away from the gun's position at 10 m/s whatever their distance from it. Shield sits
  // at (3, 4, 0), which is 5 away, so its direction (0.6, 0.8, 0) gives (6, 8, 0). Base sits on
  // the centre and has no direction; it must stay at rest and not end up with an invalid velocity.
  const struct {
    const char* part;
    Vec3 velocity;
  } expected[] = {{"Barrel", {0, 0, 10}}, {"Shield", {6, 8, 0}}, {"Base", {0, 0, 0}}};
  for (const auto& e : expected) {
    const auto* body = Object(e.part).Get_Component<Rigidbody>();
    ASSERT_NE(body, nullptr) << e.part;
    EXPECT_EQ(body->mass, 1000.0f) << e.part;
    EXPECT_NEAR(glm::distance(body->velocity, e.velocity), 0.0f, 1e-4f) << e.part;
    Expect_Spin(*body);
  }
  // Each part draws its own spin, so two of them should not turn alike.
  EXPECT_NE(Get<Rigidbody>("Barrel").angularVelocity, Get<Rigidbody>("Shield").angularVelocity);
  EXPECT_FALSE(Get<Animation>("Recoil").Is_Enabled());
  Game_Object& explosion = Object(kUnit_Explosion);
  // The explosion hangs under the gun here, unlike the aircraft's, which is left without a parent.
  EXPECT_EQ(explosion.transform.Parent(), &Object("Gun").transform);
  EXPECT_EQ(explosion.transform.Position(), at);
}

class Aircraft_Test : public Enemy_Damage_Test {
 protected:
  // A fighter carried along +z at 60 m/s by a path follower on its parent.
  void Load_Carried_Fighter(float speed = 60) {
    Load([speed](Scene& s) {
      Game_Object& carrier = s.Create_Object("Carrier");
      auto& follower = carrier.Add_Component<Spline_Follower>();
      follower.path = Add_Path(s, "Route", Vec3(0, 100, 0));
      follower.speed = speed;
      // The fighter is a child of the carrier and is moved by it, which is why slowing it down
      // shows in the carrier's follower.
      s.Instantiate(Aircraft(), Vec3(0, 100, 0), Identity_Rotation(), &carrier.transform);
    });
  }
  // Looks the component up on every call, so it must not be used after the frame that removes a
  // destroyed fighter's damage control.
  NPC_Damage_Control_Air_CS& Fighter() { return Get<NPC_Damage_Control_Air_CS>("Fighter"); }
  Spline_Follower& Route() { return Get<Spline_Follower>("Carrier"); }
};

TEST_F(Aircraft_Test, Past_Half_Durability_It_Smokes_Darker_And_Slows_By_A_Fifth_Once) {
  Load_Carried_Fighter(50);
  Particle_System& smoke = Get<Particle_System>("Smoke");
  // Five hits of 10 take 100 to 50, exactly half. The sixth makes it 40, and the speed falls from
  // 50 to 40, a fifth less.
  for (int hit = 0; hit < 5; ++hit) Fighter().Set_Damage(10, 10);
  EXPECT_FALSE(Fighter().Is_Damaged()) << "exactly half is not below half";
  EXPECT_EQ(Route().speed, 50.0f);
  Fighter().Set_Damage(10, 10);
  EXPECT_TRUE(Fighter().Is_Damaged());
  EXPECT_EQ(smoke.main.startColor, Vec4(0, 0, 0, 0.1f));
  EXPECT_FLOAT_EQ(Route().speed, 40.0f);
  // White serves as a marker: if a later hit darkened the smoke again, this colour would be
  // overwritten. Likewise a second slowing would bring the speed to 32.
  smoke.main.startColor = Vec4(1);
  Fighter().Set_Damage(10, 10);
  Fighter().Set_Damage(10, 10);
  EXPECT_FLOAT_EQ(Route().speed, 40.0f);
  EXPECT_EQ(smoke.main.startColor, Vec4(1));
}

TEST_F(Aircraft_Test, It_Breaks_Into_Falling_Parts_With_Its_Last_Velocity_And_Leaves_Its_Explosion_Behind) {
  Load_Carried_Fighter();
  // The fighter needs some frames of flight first, as its velocity comes from being carried along
  // and its parts inherit it.
  world.Step(30);
  EXPECT_NEAR(glm::distance(Fighter().Current_Velocity(), Vec3(0, 0, 60)), 0.0f, 0.1f);
  // Read before the fatal hit, since the wreck and the explosion are both compared with this exact
  // point.
  const Vec3 burst = Object("Fighter").transform.Position();
  Fighter().Set_Damage(80, 1000);

  // If it stayed a child, the carrier would drag the wreck along its route.
  EXPECT_EQ(Object("Fighter").transform.Parent(), nullptr) << "off the carrier";
  const struct {
    const char* part;
    // Every part keeps the 60 m/s forward and gains more: 30 for the fuselage and wings, 20 for
    // the tail. The wings are also pushed 10 outwards, each to its own side.
    Vec3 velocity;
  } expected[] = {{"Fuselage", {0, 0, 90}}, {"Left_Wing", {-10, 0, 90}}, {"Right_Wing", {10, 0, 90}}, {"Tail", {0, 0, 80}}};
  for (const auto& e : expected) {
    const auto* body = Object(e.part).Get_Component<Rigidbody>();
    ASSERT_NE(body, nullptr) << e.part;
    EXPECT_EQ(body->mass, 1000.0f);
    EXPECT_NEAR(glm::distance(body->velocity, e.velocity), 0.0f, 0.15f) << e.part;
    Expect_Spin(*body);
    const auto& collider = Get<Mesh_Collider>(e.part);
    EXPECT_TRUE(collider.Is_Enabled() && collider.convex) << e.part;
  }
  EXPECT_FALSE(Get<Animator>("Fighter").Is_Enabled());
  Game_Object& explosion = Object(kUnit_Explosion);
  EXPECT_EQ(explosion.transform.Parent(), nullptr);
  EXPECT_EQ(explosion.transform.Position(), burst);

  // Thirty frames are half a second. The carrier covers about 30 m at 60 m/s and the fuselage
  // about 45 m at 90 m/s, so both clear the margin of 20.
  world.Step(30);
  EXPECT_GT(Route().transform().Position().z, burst.z + 20) << "the carrier flies on";
  EXPECT_EQ(Object("Fighter").transform.Position(), burst) << "the wreck does not";
  EXPECT_EQ(Object(kUnit_Explosion).transform.Position(), burst);
  EXPECT_LT(Object("Fuselage").transform.Position().y, burst.y) << "its parts fall";
  EXPECT_GT(Object("Fuselage").transform.Position().z, burst.z + 20);
}

TEST_F(Enemy_Damage_Test, A_Ship_Sinks_With_Its_Third_Turret_And_Books_One_Kill_At_That_Distance) {
  Load([](Scene& s) { Add_Ship(s, {.turrets = 3, .turretHitPoint = 20}); });
  const float distances[] = {300, 250, 120};
  for (int t = 0; t < 3; ++t) {
    auto& turret = Get<NPC_Damage_Control_Ship_Turret_CS>("Turret_" + std::to_string(t));
    // Durability 20 goes to 10, 0 and then -10, so each turret falls on its third hit.
    for (int hit = 0; hit < 3; ++hit) turret.Set_Damage(distances[t], 10);
    EXPECT_TRUE(turret.Is_Dead());
    EXPECT_EQ(Get<Message_Recorder_CS>("Turret_" + std::to_string(t)).linkage, 1);
    // Only the first two turrets leave the ship afloat. The last pass skips the step in this
    // block, so the checks after the loop see what the fatal hit does at once, before another
    // frame runs.
    if (t < 2) {
      EXPECT_EQ(Data().Kills_Dic.size(), 0u) << "turret " << t;
      EXPECT_EQ(Get<NPC_Damage_Control_Ship_CS>("Ship").Turret_Count(), 2 - t);
      world.Step();
      EXPECT_EQ(Count_Named(world.scene(), kTurret_Fire), t + 1) << "the turrets burn until the ship sinks";
    }
  }
  EXPECT_EQ(Kills("Ship"), 1);
  // 120 belongs to the last turret, so the ship's kill takes the distance of the hit that sank it.
  EXPECT_EQ(Data().shotDist, 120.0f);
  EXPECT_EQ(referee.score->Enemy_Count(), 0);
  EXPECT_EQ(Get<Spline_Follower>("Ship").speed, 0.0f);
  EXPECT_TRUE(Get<Animator>("Ship").Get_Bool("Dead"));
  const auto& ship = Get<Message_Recorder_CS>("Ship");
  EXPECT_EQ(ship.shipDestroyed, 1);
  EXPECT_EQ(ship.linkage, 0);
  EXPECT_TRUE(referee.radar->Radar_Prop_Dic.empty());

  world.Step();
  // Putting out the turret fires and entering the sinking state show only after a frame, while the
  // kill, the stop and the animator flag were there at once.
  EXPECT_EQ(Count_Named(world.scene(), kTurret_Fire), 0);
  EXPECT_EQ(Object(kUnit_Explosion).transform.Parent(), &Object("Ship").transform);
  EXPECT_EQ(Get<Animator>("Ship").Current_State(), "Sink");
  // Still 1: the sinking ship must not tell turrets that had already fallen a second time.
  for (int t = 0; t < 3; ++t) EXPECT_EQ(Get<Message_Recorder_CS>("Turret_" + std::to_string(t)).linkage, 1);
  // The lookup by base class also finds derived damage controls, so null means the ship has none
  // of any kind left.
  EXPECT_EQ(Object("Ship").Get_Component<NPC_Damage_Control_Base_CS>(), nullptr);
}

TEST_F(Enemy_Damage_Test, A_Hull_Sunk_With_Turrets_Standing_Silences_Them_Without_Fire_Or_Report) {
  Load([](Scene& s) { Add_Ship(s, {.turrets = 3, .hullHitPoint = 50, .turretHitPoint = 20}); });
  auto& first = Get<NPC_Damage_Control_Ship_Turret_CS>("Turret_0");
  // Takes 20 to -10, so one turret is already down, with its own fire and message, before the hull
  // goes.
  first.Set_Damage(90, 30);
  ASSERT_TRUE(first.Is_Dead());
  Ref<NPC_Damage_Control_Ship_Turret_CS> standing = Get<NPC_Damage_Control_Ship_Turret_CS>("Turret_1");
  // 51 against 50 leaves -1, enough to sink the hull with two turrets still standing.
  Get<NPC_Damage_Control_Ship_CS>("Ship").Set_Damage(70, 51);

  EXPECT_EQ(Kills("Ship"), 1);
  EXPECT_EQ(Data().shotDist, 70.0f);
  EXPECT_TRUE(standing->Is_Dead());
  standing->Set_Damage(500, 100);  // silent now: no second report
  EXPECT_EQ(Kills("Ship"), 1);
  EXPECT_EQ(Data().shotDist, 70.0f);
  // One message each, by two routes: Turret_0 got it from its own fall, the other two when the
  // hull sank.
  for (int t = 0; t < 3; ++t) EXPECT_EQ(Get<Message_Recorder_CS>("Turret_" + std::to_string(t)).linkage, 1) << t;
  world.Step();
  EXPECT_EQ(Count_Named(world.scene(), kTurret_Fire), 0) << "the fallen turret's fire is put out, no new ones";
  // The one explosion is the ship's; silenced turrets add none of their own.
  EXPECT_EQ(Count_Named(world.scene(), kUnit_Explosion), 1);
  EXPECT_FALSE(standing);
}

TEST_F(Enemy_Damage_Test, Misplaced_Units_Say_What_Is_Missing_And_Still_Go_Down) {
  // Comes before Load so that the errors these units are meant to log are expected from the start.
  world.Expect_Errors();
  Load([](Scene& s) {
    Game_Object& nameless = s.Create_Object("Nameless");
    nameless.Add_Component<NPC_Damage_Control_Base_CS>().hitPoint = 1;
    Game_Object& loose = s.Create_Object("Loose_Turret");
    loose.Add_Component<NPC_Damage_Control_Ship_Turret_CS>().hitPoint = 1;
  });
  Get<NPC_Damage_Control_Base_CS>("Nameless").Set_Damage(10, 2);
  Get<NPC_Damage_Control_Ship_Turret_CS>("Loose_Turret").Set_Damage(10, 2);
  const auto errors = world.Error_Lines();
  // One line for each unit, in the order they were struck, which is why errors[0] is about
  // Nameless. Each line has to name the object and the component it lacks.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'Nameless'"), std::string::npos);
  EXPECT_NE(errors[0].find("'NPC_ID_CS'"), std::string::npos);
  EXPECT_NE(errors[1].find("'Loose_Turret'"), std::string::npos);
  EXPECT_NE(errors[1].find("'NPC_Damage_Control_Ship_CS'"), std::string::npos);
  world.Step();
  EXPECT_EQ(Object("Nameless").Get_Component<NPC_Damage_Control_Base_CS>(), nullptr);
  EXPECT_EQ(Object("Loose_Turret").Get_Component<NPC_Damage_Control_Base_CS>(), nullptr);
}

// Created this frame and struck in the next physics step, before its first
// frame: the kill is counted in as well as out.
TEST_F(Enemy_Damage_Test, A_Unit_Killed_Before_Its_First_Frame_Leaves_The_Count_Whole) {
  Load([](Scene& s) { Add_Unit<NPC_Damage_Control_Base_CS>(s, "Anchor", Unit_Type::Ground, 100); });
  // Added after Load and struck without a step between, so its first frame has not run when it
  // dies.
  Add_Unit<NPC_Damage_Control_Base_CS>(world.scene(), "Early", Unit_Type::Ground, 1).Set_Damage(30, 5);
  EXPECT_EQ(Kills("Early"), 1);
  // Anchor makes 1, Early adds one and its death takes one off again. Had Early not been counted
  // in first, its kill would have brought the count to 0 with Anchor still alive.
  EXPECT_EQ(referee.score->Enemy_Count(), 1);
  EXPECT_FALSE(referee.score->Is_Finished);
  world.Step();
  EXPECT_EQ(referee.score->Enemy_Count(), 1) << "its first frame does not count it again";
  // The single entry is Anchor; Early must not be put on the radar by a first frame that comes
  // after its death.
  EXPECT_EQ(referee.radar->Radar_Prop_Dic.size(), 1u);
}

}  // namespace
}  // namespace sortie::test
