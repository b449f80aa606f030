// What the player's aircraft may fly through and what still ends it, with
// the enemy templates as authored and the game's layer matrix: enemy
// aircraft and the pieces of a destroyed one pass through it; ships, ground
// units, props and islands are as solid as ever.
#include <gtest/gtest.h>

#include "content/enemies/enemy_units.h"
#include "content/scenes/mission_layout.h"
#include "game/core/layers.h"
#include "game/enemy/damage_control_base.h"
#include "game/enemy/fighter_control.h"
#include "game/enemy/fire_control.h"
#include "game/enemy/haunebu_controller.h"
#include "game/mission/sortie_fixture.h"
#include "platform/math/rotation.h"
#include "platform/spline/spline_follower.h"
#include "support/case_name.h"

namespace sortie::test {
namespace {

constexpr float kSpeed = 40;    // the aircraft flies +z from (0, 100, 0)
constexpr float kMeet_Z = 30;   // where it meets what is put in its way
constexpr float kAltitude = 100;

struct Contact_Case {
  const char* what;
  Template unit;
  float below;     // the unit's origin this far under the aircraft's track
  float heading;   // of the unit, degrees
  bool wreck;      // destroyed just before the aircraft gets there
  bool lost;
};

class Enemy_Contact_Test : public Sortie_Test, public ::testing::WithParamInterface<Contact_Case> {
 protected:
  // The unit stands still in the way: its pilot, path and guns are off, so
  // only the touching is tested.
  static void Hold_Still(Game_Object& unit) {
    for (auto* pilot : unit.Get_Components_In_Children<NPC_Fighter_Control_CS>(true)) pilot->Set_Enabled(false);
    for (auto* guns : unit.Get_Components_In_Children<NPC_Fire_Control_CS>(true)) guns->Set_Enabled(false);
    for (auto* ride : unit.Get_Components_In_Children<Haunebu_Controller_CS>(true)) ride->Set_Enabled(false);
    for (auto* follower : unit.Get_Components_In_Children<Spline_Follower>(true)) follower->Set_Enabled(false);
  }
};

TEST_P(Enemy_Contact_Test, Flying_Through_It) {
  const Contact_Case& c = GetParam();
  Game_Object* unit = nullptr;
  Sortie_Options options;
  options.start = Vec3(0, kAltitude, 0);
  options.speed = kSpeed;
  world.Load([&](Scene& scene) {
    layers::Apply_Collision_Matrix();  // as the mission stage does
    Build(scene, options);
    unit = &scene.Instantiate(c.unit, Vec3(0, kAltitude - c.below, kMeet_Z), Euler(0, c.heading, 0));
    Hold_Still(*unit);
  });
  world.Step(2);
  ASSERT_NE(Damage(), nullptr);
  if (c.wreck) {
    // Broken up a few metres short, so the pieces are still in the way.
    while (Aircraft()->Position().z < kMeet_Z - 6) world.Step();
    auto* damage = unit->Get_Component<NPC_Damage_Control_Base_CS>();
    damage->Set_Damage(0, 1e9f);
    ASSERT_TRUE(damage->Is_Dead());
  }
  world.Advance_Seconds(1.5);
  ASSERT_GT(Aircraft()->Position().z, kMeet_Z + 10) << "the aircraft has passed the unit";
  EXPECT_EQ(Damage() == nullptr, c.lost);
  EXPECT_EQ(Aircraft()->gameObject().Compare_Tag("Finish"), c.lost);
  if (!c.lost) {
    EXPECT_EQ(Damage()->hitPoint, 100.0f) << "passing through costs nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Enemy_Units, Enemy_Contact_Test,
    ::testing::Values(Contact_Case{"a fighter", content::Build_Enemy_Fighter, 0, 180, false, false},
                      Contact_Case{"a bomber", content::Build_Enemy_Bomber, 0, 90, false, false},
                      Contact_Case{"the saucer", content::Build_Saucer, 0, 0, false, false},
                      Contact_Case{"a fighter just shot down", content::Build_Enemy_Fighter, 0, 180, true, false},
                      Contact_Case{"a bomber just shot down", content::Build_Enemy_Bomber, 0, 90, true, false},
                      Contact_Case{"a ship", content::Build_Patrol_Ship, 2, 90, false, true},
                      Contact_Case{"a gun emplacement", content::Build_Gun_Emplacement, 1, 0, false, true},
                      Contact_Case{"a fuel tank", content::Build_Fuel_Tank, 4, 0, false, true}),
    Case_Named_By<&Contact_Case::what>{});

// An island's side is terrain: flying into it is the end, as before.
class Terrain_Contact_Test : public Sortie_Test {};

TEST_F(Terrain_Contact_Test, Flying_Into_An_Island_Is_Still_The_End) {
  Sortie_Options options;
  options.speed = kSpeed;
  world.Load([&](Scene& scene) {
    layers::Apply_Collision_Matrix();
    Game_Object& island = content::Add_Island(scene, "Island", Vec3(0, 0, 400), 0, 0);
    // Low enough to meet the island's slope on the way to its middle.
    options.start = Vec3(0, 0.5f * content::Ground_Height(island, Vec2(0, 0)), 0);
    Build(scene, options);
  });
  world.Step(2);
  ASSERT_NE(Damage(), nullptr);
  world.Advance_Seconds(12);
  EXPECT_EQ(Damage(), nullptr);
  EXPECT_TRUE(Aircraft()->gameObject().Compare_Tag("Finish"));
}

}  // namespace
}  // namespace sortie::test
