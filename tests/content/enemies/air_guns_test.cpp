// The guns of the enemy aircraft as authored: the fighter's nose guns fire
// only at an aircraft ahead of it, near and inside their cone, and hit it; a
// fighter on the player's tail shoots; the bomber's tail gun covers the cone
// behind it; nothing fires once the sortie is over or while the game is
// paused.
#include <gtest/gtest.h>

#include <cmath>

#include "content/enemies/enemy_units.h"
#include "game/core/game_controller.h"
#include "game/core/layers.h"
#include "game/enemy/fighter_control.h"
#include "game/enemy/fire_control.h"
#include "game/enemy/haunebu_controller.h"
#include "game/mission/sortie_fixture.h"
#include "platform/math/numeric.h"
#include "platform/math/rotation.h"
#include "platform/physics/box_collider.h"
#include "platform/spline/spline_follower.h"
#include "support/case_name.h"

namespace sortie::test {
namespace {

constexpr float kAltitude = 300;

// A point `distance` metres from the origin at the altitude, `yaw` degrees
// right of +z and `pitch` degrees above the level.
Vec3 Bearing(float distance, float yaw, float pitch) {
  const float y = yaw / kRad_To_Deg, p = pitch / kRad_To_Deg;
  return Vec3(0, kAltitude, 0) + distance * Vec3(std::cos(p) * std::sin(y), std::sin(p), std::cos(p) * std::cos(y));
}

class Air_Guns_Test : public Sortie_Test {
 protected:
  // The player's test aircraft at `aircraftAt`, flying +z at `speed`.
  void Load_Sortie(Vec3 aircraftAt, float speed = 0) {
    Sortie_Options options;
    options.start = aircraftAt;
    options.speed = speed;
    world.Load([&](Scene& scene) {
      layers::Apply_Collision_Matrix();
      Build(scene, options);
    });
    world.Step(2);
    ASSERT_NE(Damage(), nullptr);
  }
  // An enemy unit at `at`, facing `heading`; without its pilot it flies nowhere.
  Game_Object& Add(const Template& unit, Vec3 at, float heading = 0, bool pilot = false) {
    Game_Object& made = world.scene().Instantiate(unit, at, Euler(0, heading, 0));
    if (auto* flier = made.Get_Component<NPC_Fighter_Control_CS>()) flier->Set_Enabled(pilot);
    if (auto* ride = made.Get_Component<Haunebu_Controller_CS>()) ride->Set_Enabled(false);
    if (auto* follower = made.Get_Component<Spline_Follower>()) follower->Set_Enabled(false);
    guns = made.Get_Component_In_Children<NPC_Fire_Control_CS>();
    return made;
  }
  // Steps `seconds` and tells whether the guns opened in any frame.
  bool Fires_Within(double seconds) {
    bool fired = false;
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      world.Step();
      fired = fired || guns->Is_Firing();
    }
    return fired;
  }

  Ref<NPC_Fire_Control_CS> guns;
};

struct Cone_Case {
  const char* what;
  float distance, yaw, pitch;  // where the aircraft is, seen from the fighter's nose
  bool fires;
  bool hits;  // checked where the shells are dense enough to be sure of one
};

class Fighter_Gun_Cone_Test : public Air_Guns_Test, public ::testing::WithParamInterface<Cone_Case> {};

TEST_P(Fighter_Gun_Cone_Test, Fires_Only_At_An_Aircraft_Ahead_In_Range) {
  const Cone_Case& c = GetParam();
  Load_Sortie(Bearing(c.distance, c.yaw, c.pitch));
  Add(content::Build_Enemy_Fighter, Vec3(0, kAltitude, 0));
  ASSERT_TRUE(guns) << "the fighter carries a gun";
  EXPECT_EQ(Fires_Within(3), c.fires);
  world.Advance_Seconds(1);  // the last shells arrive
  if (c.hits) {
    EXPECT_LT(Damage()->hitPoint, 100.0f) << "the shells strike";
  }
  if (!c.fires) {
    EXPECT_EQ(Damage()->hitPoint, 100.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fighter, Fighter_Gun_Cone_Test,
    ::testing::Values(Cone_Case{"dead ahead", 150, 0, 0, true, true},
                      Cone_Case{"8 degrees right", 150, 8, 0, true, true},
                      Cone_Case{"8 degrees below", 150, 0, -8, true, true},
                      Cone_Case{"near the edge of the range", 380, 0, 0, true, false},
                      Cone_Case{"12 degrees left", 150, -12, 0, false, false},
                      Cone_Case{"12 degrees above", 150, 0, 12, false, false},
                      Cone_Case{"abeam", 150, 90, 0, false, false}, Cone_Case{"behind", 150, 180, 0, false, false},
                      Cone_Case{"out of range ahead", 420, 0, 0, false, false}),
    Case_Named_By<&Cone_Case::what>{});

// The bomber's tail gun covers 40 degrees each way from dead astern (and a
// little more while it lays on), out to 350 m.
class Tail_Gun_Cone_Test : public Air_Guns_Test, public ::testing::WithParamInterface<Cone_Case> {};

TEST_P(Tail_Gun_Cone_Test, Fires_Only_At_An_Aircraft_Astern_In_Range) {
  const Cone_Case& c = GetParam();
  Load_Sortie(Bearing(c.distance, c.yaw, c.pitch));
  Add(content::Build_Enemy_Bomber, Vec3(0, kAltitude, 0));
  ASSERT_TRUE(guns) << "the bomber carries a gun";
  EXPECT_EQ(Fires_Within(4), c.fires);
  world.Advance_Seconds(1);
  if (c.hits) {
    EXPECT_LT(Damage()->hitPoint, 100.0f) << "the shells strike";
  }
  if (!c.fires) {
    EXPECT_EQ(Damage()->hitPoint, 100.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bomber, Tail_Gun_Cone_Test,
    ::testing::Values(Cone_Case{"dead astern", 150, 180, 0, true, true},
                      Cone_Case{"astern, 30 degrees to the left", 150, 150, 0, true, true},
                      Cone_Case{"astern and above", 150, 180, 20, true, true},
                      Cone_Case{"60 degrees off the tail", 150, 120, 0, false, false},
                      Cone_Case{"abeam", 150, 90, 0, false, false}, Cone_Case{"ahead", 150, 0, 0, false, false},
                      Cone_Case{"astern out of range", 380, 180, 0, false, false}),
    Case_Named_By<&Cone_Case::what>{});

// The saucer fires its orbs at an aircraft it can see within 500 m, in any
// direction; not through an island or a ship in between.
struct Sight_Case {
  const char* what;
  float distance, yaw, pitch;
  bool wall;  // something solid halfway
  bool fires;
};

class Saucer_Gun_Test : public Air_Guns_Test, public ::testing::WithParamInterface<Sight_Case> {};

TEST_P(Saucer_Gun_Test, Fires_At_An_Aircraft_In_Sight_And_Range) {
  const Sight_Case& c = GetParam();
  const Vec3 aircraftAt = Bearing(c.distance, c.yaw, c.pitch);
  Load_Sortie(aircraftAt);
  const Vec3 saucerAt(0, kAltitude, 0);
  if (c.wall) {
    Game_Object& rock = world.scene().Create_Object("Rock");
    rock.transform.Set_Position(0.5f * (saucerAt + aircraftAt));
    rock.Add_Component<Box_Collider>().size = Vec3(40);
  }
  Add(content::Build_Saucer, saucerAt);
  ASSERT_TRUE(guns) << "the saucer carries a gun";
  EXPECT_EQ(Fires_Within(3), c.fires);
  world.Advance_Seconds(4);  // orbs are slow
  if (c.fires && !c.wall) {
    EXPECT_LT(Damage()->hitPoint, 100.0f) << "the orbs strike";
  } else {
    EXPECT_EQ(Damage()->hitPoint, 100.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Saucer, Saucer_Gun_Test,
                         ::testing::Values(Sight_Case{"below and ahead", 300, 20, -15, false, true},
                                           Sight_Case{"behind and above", 250, 170, 20, false, true},
                                           Sight_Case{"behind a rock", 300, 20, -15, true, false},
                                           Sight_Case{"out of range", 540, 20, -15, false, false}),
                         Case_Named_By<&Sight_Case::what>{});

// The orbs fly straight at where the aircraft was going: one that holds its
// course across the saucer's front is hit, one that turns back once the
// volley is out is not.
TEST_F(Air_Guns_Test, The_Saucers_Orbs_Can_Be_Dodged) {
  for (const bool turnBack : {false, true}) {
    SCOPED_TRACE(turnBack ? "turns back" : "holds its course");
    Load_Sortie(Bearing(300, -20, 0));
    Test_Mover* mover = Aircraft()->gameObject().Get_Component<Test_Mover>();
    mover->velocity = Vec3(40, 0, 0);  // across the saucer's front
    Add(content::Build_Saucer, Vec3(0, kAltitude, 0));
    for (int frame = 0; frame < 600 && !guns->Is_Firing(); ++frame) world.Step();
    ASSERT_TRUE(guns->Is_Firing()) << "a volley within 10 s";
    while (guns->Is_Firing()) world.Step();
    if (turnBack) mover->velocity = -mover->velocity;
    world.Advance_Seconds(3.5);  // before the next volley could arrive
    EXPECT_EQ(Damage()->hitPoint < 100.0f, !turnBack);
  }
}

// Flying straight and level with a fighter closing from behind is how the
// player gets hurt: the pilot brings the nose on and the guns take over.
TEST_F(Air_Guns_Test, A_Fighter_On_The_Tail_Shoots_The_Aircraft) {
  Load_Sortie(Vec3(0, kAltitude, 0), 40);
  Add(content::Build_Enemy_Fighter, Vec3(30, kAltitude, -350), 0, true);
  EXPECT_TRUE(Fires_Within(15));
  world.Advance_Seconds(1);
  EXPECT_LT(Damage()->hitPoint, 100.0f);
}

// The sortie over or the game paused, the guns stay shut with the aircraft
// dead ahead; back in play they fire.
TEST_F(Air_Guns_Test, No_Fire_When_The_Sortie_Is_Over_Or_Paused) {
  Load_Sortie(Bearing(150, 0, 0));
  Add(content::Build_Enemy_Fighter, Vec3(0, kAltitude, 0));
  score->Is_Finished = true;
  EXPECT_FALSE(Fires_Within(3)) << "the sortie is over";
  score->Is_Finished = false;
  Game_Controller_CS::Pause_Event.Invoke(true);
  EXPECT_FALSE(Fires_Within(3)) << "paused";
  Game_Controller_CS::Pause_Event.Invoke(false);
  EXPECT_TRUE(Fires_Within(3)) << "in play again";
}

}  // namespace
}  // namespace sortie::test
