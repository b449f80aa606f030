// The target search shared by the lock and the homing guns: the cone round
// the nose, how far ahead, ties, line of sight and the ship-turret refinement.
#include "game/player/target_search.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/enemies/enemy_units.h"
#include "game/core/messages.h"
#include "game/enemy/damage_control_ship_turret.h"
#include "game/enemy/npc_id.h"
#include "game/hud/radar_control.h"
#include "platform/math/rotation.h"
#include "platform/physics/sphere_collider.h"
#include "support/gun_scene.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// A point `distance` ahead of the origin, `degrees` to the right of the nose.
Vec3 Off_Nose(float degrees, float distance = 100) {
  // Sine and cosine keep the straight-line distance fixed whatever the angle: Off_Nose(10) is
  // (17.4, 0, 98.5), still 100 away. Negative degrees give the mirrored point on the left, which
  // the tie tests use to get two equal angles.
  const float r = degrees * kDeg_To_Rad;
  return Vec3(std::sin(r) * distance, 0, std::cos(r) * distance);
}

std::string Name_Of(const Ref<Transform>& t) { return t ? t->gameObject().name : "none"; }

// The aircraft sits at the origin facing +z; the enemies register in the first frame.
class Target_Search_Test : public ::testing::Test {
 protected:
  // The aircraft is made before `build` runs, so a test may move it from inside its callback. The
  // step afterwards is needed because the search reads the radar, which learns of the enemies only
  // in that frame.
  void Load(std::function<void(Scene&)> build) {
    world.Load([&](Scene& scene) {
      Add_Mission_Objects(scene);
      aircraft = scene.Create_Object("Aircraft").transform;
      build(scene);
    });
    world.Step(1);
  }
  // Runs the search at once, with no frame stepped, so a test can change the scene and ask again.
  std::string Target(Target_Cone cone = {.halfAngle = 20}) {
    return Name_Of(Search_Target(*aircraft, *Radar_Control_CS::Instance, cone));
  }

  Test_World world;
  Ref<Transform> aircraft;
};

struct Enemy_At {
  const char* name;
  Vec3 position;
};
struct Cone_Case {
  const char* what;
  std::vector<Enemy_At> enemies;  // in registration order
  // Half angle first, then the range ahead: {10, 300} sets both, while {20} leaves the range
  // unlimited.
  Target_Cone cone;
  const char* expected;
};

class Cone_Test : public Target_Search_Test, public ::testing::WithParamInterface<Cone_Case> {};

TEST_P(Cone_Test, Picks_The_Enemy_Nearest_The_Nose_Inside_The_Cone) {
  const Cone_Case& c = GetParam();
  Load([&](Scene& scene) {
    for (const Enemy_At& e : c.enemies) Add_Enemy(scene, e.name, e.position, 0, 1);
  });
  EXPECT_EQ(Target(c.cone), c.expected) << c.what;
}

// Being behind is refused apart from the angle: half angles of 180 and 360 would otherwise admit a
// point at 180 degrees. The point (200, 0, 290) is 352 away but only 290 along the nose, so a
// range of 300 lets it in. The tied pair is listed in both orders, as one alone could not tell
// order from side; the index in each test name keeps those two names apart, as GoogleTest
// requires.
INSTANTIATE_TEST_SUITE_P(
    Target_Search, Cone_Test,
    ::testing::Values(
        Cone_Case{"nearer the nose wins", {{"A", Off_Nose(10)}, {"B", Off_Nose(5)}, {"C", Off_Nose(-8)}}, {20}, "B"},
        Cone_Case{"outside the cone", {{"A", Off_Nose(21)}, {"B", Off_Nose(-25)}}, {20}, "none"},
        Cone_Case{"inside a narrower cone only", {{"A", Off_Nose(19)}}, {20}, "A"},
        Cone_Case{"behind the aircraft", {{"A", Vec3(0, 0, -100)}}, {180}, "none"},
        Cone_Case{"behind even in a cone wider than a half turn", {{"A", Vec3(0, 0, -100)}}, {360}, "none"},
        Cone_Case{"abeam is not behind", {{"A", Vec3(100, 0, 0)}}, {90}, "A"},
        Cone_Case{"abeam is outside the default cone", {{"A", Vec3(100, 0, 0)}}, {20}, "none"},
        Cone_Case{"no distance limit by default", {{"Far", Off_Nose(1, 20000)}, {"Near", Off_Nose(3, 50)}}, {20}, "Far"},
        Cone_Case{"within the range ahead", {{"A", Vec3(0, 0, 299)}}, {10, 300}, "A"},
        Cone_Case{"beyond the range ahead", {{"A", Vec3(0, 0, 301)}}, {10, 300}, "none"},
        Cone_Case{"the range is measured along the nose", {{"A", Vec3(200, 0, 290)}}, {40, 300}, "A"},
        Cone_Case{"the best aligned wins whatever its distance",
                  {{"Near", Off_Nose(6, 50)}, {"Far", Off_Nose(1, 250)}, {"Middle", Off_Nose(3, 150)}}, {10, 300}, "Far"},
        Cone_Case{"a tie goes to the later entry", {{"Right", Off_Nose(6)}, {"Left", Off_Nose(-6)}}, {20}, "Left"},
        Cone_Case{"a tie goes to the later entry", {{"Left", Off_Nose(-6)}, {"Right", Off_Nose(6)}}, {20},
                  "Right"}),
    [](const auto& info) { return std::to_string(info.index) + "_" + test::Case_Name(info.param.what); });

TEST_F(Target_Search_Test, A_Tie_Follows_The_Radar_Order_In_Which_A_Newcomer_Takes_A_Freed_Place) {
  Load([](Scene& scene) {
    Add_Enemy(scene, "First", Off_Nose(6), 0, 1);
    Add_Enemy(scene, "Second", Off_Nose(-6), 0, 1);
  });
  Game_Object& first = *world.scene().Find("First");
  // The message goes out while First still exists and frees its radar place; Newcomer then takes
  // that place at the same 6 degrees. Had it been added at the end, the tie would go to Newcomer.
  Broadcast_Destroyed_Linkage(first);  // leaves the radar
  world.scene().Destroy(first);
  Add_Enemy(world.scene(), "Newcomer", Off_Nose(6), 0, 1);
  world.Step(1);
  // Registered last, but in the first place: the later entry is Second.
  EXPECT_EQ(Target(), "Second");
}

// An enemy removed without its message leaves its entry behind.
TEST_F(Target_Search_Test, An_Entry_Whose_Enemy_Is_Gone_Is_Passed_Over) {
  Load([](Scene& scene) {
    Add_Enemy(scene, "Gone", Off_Nose(1), 0, 1);
    Add_Enemy(scene, "Left", Off_Nose(-6), 0, 1);
  });
  // Gone stood 1 degree off the nose and would beat Left at 6 degrees, so a search that still used
  // its entry could not answer "Left".
  world.scene().Destroy(*world.scene().Find("Gone"));
  world.Step(1);
  EXPECT_EQ(Target(), "Left");
}

TEST_F(Target_Search_Test, An_Enemy_Hidden_Behind_Another_Enemy_Is_Passed_Over_For_The_One_In_The_Way) {
  Load([](Scene& scene) {
    // Hidden is dead ahead and Shield about 1.1 degrees off, so by angle alone Hidden would win;
    // only the sight line can turn the answer to Shield.
    Add_Enemy(scene, "Hidden", Vec3(0, 0, 200), 0, 2);
    Add_Enemy(scene, "Shield", Vec3(2, 0, 100), 0, 5);
  });
  EXPECT_EQ(Target(), "Shield");
}

struct Wall_Case {
  int layer;
  const char* expected;
};
class Wall_Test : public Target_Search_Test, public ::testing::WithParamInterface<Wall_Case> {};

TEST_P(Wall_Test, An_Obstacle_Blocks_The_Line_Unless_It_Is_On_Layers_10_To_12) {
  // GetParam is static, so this lambda can call it without capturing anything. The wall is not an
  // enemy: where it blocks the line there is nothing left to choose, hence "none" rather than its
  // name.
  Load([](Scene& scene) {
    Add_Enemy(scene, "Enemy", Vec3(0, 0, 200), 0, 2);
    Game_Object& wall = scene.Create_Object("Wall");
    wall.transform.Set_Position(Vec3(0, 0, 100));
    wall.layer = GetParam().layer;
    wall.Add_Component<Sphere_Collider>().radius = 10;
  });
  EXPECT_EQ(Target(), GetParam().expected);
}

// Layers 9 and 13 sit just outside the ignored range and fix both of its ends.
INSTANTIATE_TEST_SUITE_P(Target_Search, Wall_Test,
                         ::testing::Values(Wall_Case{0, "none"}, Wall_Case{4, "none"}, Wall_Case{9, "none"},
                                           Wall_Case{10, "Enemy"}, Wall_Case{11, "Enemy"},
                                           Wall_Case{12, "Enemy"}, Wall_Case{13, "none"}),
                         [](const auto& info) { return "layer_" + std::to_string(info.param.layer); });

// A ship straight ahead with two turrets off to its sides, both outside the
// cone: the turret nearer the nose is the target.
class Ship_Target_Test : public Target_Search_Test {
 protected:
  // Turret positions are local to the ship, so with the ship unrotated at (0, 0, 300) Near_Turret
  // stands at (150, 0, 300). `more` adds to the scene in the same load, before the first frame; an
  // empty function is skipped, since calling one would throw.
  void Load_Ship(std::function<void(Scene&, Game_Object& ship)> more = {}) {
    Load([&](Scene& scene) {
      Game_Object& ship = Add_Enemy(scene, "Ship", Vec3(0, 0, 300), 2, 10);
      Add_Turret(scene, ship, "Near_Turret", Vec3(150, 0, 0));  // 26.6 degrees off the nose
      Add_Turret(scene, ship, "Far_Turret", Vec3(-200, 0, 0));  // 33.7 degrees
      if (more) more(scene, ship);
    });
  }
  // Static so that the captureless build lambdas of the tests can call it.
  static Game_Object& Add_Turret(Scene& scene, Game_Object& ship, const char* name, Vec3 local) {
    Game_Object& turret = scene.Create_Object(name, &ship.transform);
    turret.transform.Set_Local_Position(local);
    turret.Add_Component<NPC_Damage_Control_Ship_Turret_CS>();
    turret.Add_Component<Sphere_Collider>().radius = 2;
    return turret;
  }
};

TEST_F(Ship_Target_Test, A_Ship_Is_Replaced_By_Its_Turret_Nearest_The_Nose_Even_Outside_The_Cone) {
  Load_Ship();
  EXPECT_EQ(Target(), "Near_Turret");
}

TEST_F(Ship_Target_Test, A_Turret_Behind_An_Obstacle_Or_Switched_Off_Is_Passed_Over) {
  Load_Ship([](Scene& scene, Game_Object&) {
    Game_Object& wall = scene.Create_Object("Wall");
    // Cuts only the line to Near_Turret; the lines to Far_Turret and to the ship pass well clear
    // of it.
    wall.transform.Set_Position(Vec3(75, 0, 150));  // halfway to Near_Turret
    wall.Add_Component<Sphere_Collider>().radius = 5;
  });
  EXPECT_EQ(Target(), "Far_Turret");
  // Near_Turret is still blocked, so switching this one off leaves no usable turret and the answer
  // falls back to the ship, without a frame in between.
  world.scene().Find("Far_Turret")->Set_Active(false);
  EXPECT_EQ(Target(), "Ship");
}

TEST_F(Ship_Target_Test, A_Ship_Whose_Turrets_Are_Destroyed_Is_Itself_The_Target) {
  Load_Ship();
  // No frame is stepped before the search, so it must disregard a destroyed turret straight away.
  for (auto* turret : world.scene().Find_Objects_Of_Type<NPC_Damage_Control_Ship_Turret_CS>())
    world.scene().Destroy(*turret);
  EXPECT_EQ(Target(), "Ship");
}

TEST_F(Ship_Target_Test, A_Ship_Outside_The_Cone_Is_Not_Refined) {
  Load([](Scene& scene) {
    Game_Object& ship = Add_Enemy(scene, "Ship", Off_Nose(40, 300), 2, 10);
    // Subtracting the ship's position turns the world point (0, 0, 300) into a local offset of
    // about (-192.8, 0, 70.2). The turret is perfectly aligned, but turrets are considered only
    // once their ship has been chosen, and at 40 degrees this ship is not.
    Add_Turret(scene, ship, "Turret", Vec3(0, 0, 300) - ship.transform.Position());  // straight ahead
  });
  EXPECT_EQ(Target(), "none");
}

// The game's own patrol ship, whose turrets stand on a deck inside the
// hull's collider, seen from a shallow approach as a player flies in on it.
struct Approach_Case {
  const char* what;
  float bearing;    // degrees round the ship from its bow, to the right
  float elevation;  // degrees above the sea
};
class Ship_Approach_Test : public Target_Search_Test, public ::testing::WithParamInterface<Approach_Case> {};

TEST_P(Ship_Approach_Test, Locks_A_Turret_From_A_Shallow_Approach) {
  const Approach_Case& c = GetParam();
  const Vec3 ship(0, 0, 0);
  const float distance = 500;
  // The inner rotation acts first: it tilts +z up by the elevation, and the outer one then swings
  // it round to the bearing. Bearing 0 and elevation 8 give (0, 0.139, 0.990), which puts the
  // aircraft near (0, 69.6, 495) at 500 m.
  const Vec3 toAircraft = Angle_Axis(c.bearing, Vec3(0, 1, 0)) * (Angle_Axis(-c.elevation, Vec3(1, 0, 0)) * Vec3(0, 0, 1));
  Load([&](Scene& scene) {
    scene.Instantiate(content::Build_Patrol_Ship, ship);
    // Moves the aircraft that Load has just made. Facing it back along the same line puts the
    // ship's origin on the nose, so the cone cannot be the reason for a miss.
    aircraft->Set_Position(ship + toAircraft * distance);
    aircraft->Set_Rotation(Look_Rotation(-toAircraft, Vec3(0, 1, 0)));
  });
  // Calls the search directly because the turret check needs the transform itself, where Target()
  // gives only a name.
  const Ref<Transform> target = Search_Target(*aircraft, *Radar_Control_CS::Instance, {.halfAngle = 20});
  ASSERT_TRUE(target) << c.what;
  EXPECT_NE(target->gameObject().Get_Component<NPC_Damage_Control_Ship_Turret_CS>(), nullptr)
      << c.what << ": locked " << Name_Of(target) << " rather than a turret";
}

INSTANTIATE_TEST_SUITE_P(Target_Search, Ship_Approach_Test,
                         ::testing::Values(Approach_Case{"over the bow at 8 degrees", 0, 8},
                                           Approach_Case{"over the bow at 20 degrees", 0, 20},
                                           Approach_Case{"from the beam at 10 degrees", 90, 10},
                                           Approach_Case{"from the quarter at 12 degrees", 135, 12},
                                           Approach_Case{"over the stern at 8 degrees", 180, 8},
                                           Approach_Case{"in a dive", 30, 60}),
                         test::Case_Named_By<&Approach_Case::what>{});

}  // namespace
}  // namespace sortie::test
