// The enemy unit templates: every scoring unit carries its identity beside
// its damage control, props carry none, and each kind has the parts its
// destruction needs.
#include "content/enemies/enemy_units.h"

#include <gtest/gtest.h>

#include "game/enemy/damage_control_base.h"
#include "game/enemy/damage_control_ship_turret.h"
#include "game/enemy/npc_id.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie {
namespace {

struct Unit_Case {
  const char* name;
  Template build;
  bool scores;
  Unit_Type type;
  bool blowsUp;  // ground units and props throw parts
};

class Enemy_Unit_Test : public testing::TestWithParam<Unit_Case> {
 protected:
  test::Test_World world;
};

TEST_P(Enemy_Unit_Test, Carries_Its_Identity_Beside_Its_Damage_Control) {
  const Unit_Case& c = GetParam();
  Scene& scene = world.Load([](Scene&) {});
  Game_Object& unit = scene.Instantiate(c.build);
  const auto* control = unit.Get_Component<NPC_Damage_Control_Base_CS>();
  ASSERT_TRUE(control) << "the damage control sits on the unit's root";
  EXPECT_GT(control->hitPoint, 0);
  EXPECT_TRUE(control->explosionPrefab);
  const auto* id = unit.Get_Component<NPC_ID_CS>();
  if (!c.scores) {
    EXPECT_FALSE(id) << "props score nothing and must not be counted";
  } else {
    ASSERT_TRUE(id);
    EXPECT_EQ(id->idProp.Type, c.type);
    EXPECT_FALSE(id->idProp.Name.empty());
    EXPECT_GT(id->idProp.Points, 0);
  }
  if (c.blowsUp) {
    ASSERT_FALSE(control->blowUpParts.empty());
    for (const Ref<Transform>& part : control->blowUpParts) {
      ASSERT_TRUE(part);
      EXPECT_NE(&*part, &unit.transform);
      EXPECT_FALSE(part->gameObject().Get_Components_In_Children<Collider>().empty()) << "a thrown part lands";
    }
  }
  EXPECT_FALSE(unit.Get_Components_In_Children<Collider>().empty()) << "bullets must be able to strike it";
}

INSTANTIATE_TEST_SUITE_P(
    Units, Enemy_Unit_Test,
    testing::Values(Unit_Case{"Fighter", content::Build_Enemy_Fighter, true, Unit_Type::Air, false},
                    Unit_Case{"Bomber", content::Build_Enemy_Bomber, true, Unit_Type::Air, false},
                    Unit_Case{"Gun", content::Build_Gun_Emplacement, true, Unit_Type::Ground, true},
                    Unit_Case{"Truck", content::Build_Supply_Truck, true, Unit_Type::Ground, true},
                    Unit_Case{"Command_Post", content::Build_Command_Post, true, Unit_Type::Ground, true},
                    Unit_Case{"Ship", content::Build_Patrol_Ship, true, Unit_Type::Sea, false},
                    Unit_Case{"Radio_Mast", content::Build_Radio_Mast, false, Unit_Type::Ground, true},
                    Unit_Case{"Fuel_Tank", content::Build_Fuel_Tank, false, Unit_Type::Ground, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An aircraft breaks into its fuselage, wings and tail: each a part of its
// own whose collider can fly as a body.
TEST(Enemy_Air_Units, Come_Apart_Into_Parts_With_Hull_Colliders) {
  test::Test_World world;
  Scene& scene = world.Load([](Scene&) {});
  for (const Template& build : {Template(content::Build_Enemy_Fighter), Template(content::Build_Enemy_Bomber)}) {
    Game_Object& unit = scene.Instantiate(build);
    SCOPED_TRACE(unit.name);
    Transform* model = unit.transform.Find(content::kAir_Unit_Model);
    ASSERT_TRUE(model) << "the parts sit under the model a pilot banks";
    for (const char* part : {"Fuselage", "Wing_R", "Wing_L", "Tail"}) {
      Transform* piece = model->Find(part);
      ASSERT_TRUE(piece) << part;
      const auto* hull = piece->gameObject().Get_Component<Mesh_Collider>();
      ASSERT_TRUE(hull) << part;
      EXPECT_TRUE(hull->convex && hull->mesh);
    }
    EXPECT_NE(unit.transform.Find("Smoke"), nullptr);
  }
}

// The ship sinks by its animator's "Dead" flag, and its turrets lie under it.
TEST(Enemy_Ship, Sinks_By_Its_Dead_Flag_And_Carries_Its_Turrets) {
  test::Test_World world;
  Scene& scene = world.Load([](Scene&) {});
  Game_Object& ship = scene.Instantiate(content::Build_Patrol_Ship);
  const auto turrets = ship.Get_Components_In_Children<NPC_Damage_Control_Ship_Turret_CS>();
  EXPECT_EQ(turrets.size(), 2u);
  for (const auto* turret : turrets) {
    EXPECT_NE(&turret->gameObject(), &ship);
    EXPECT_FALSE(turret->gameObject().Get_Component<NPC_ID_CS>()) << "the ship scores, not its turrets";
  }
  auto* animator = ship.Get_Component<Animator>();
  ASSERT_TRUE(animator);
  world.Step();
  EXPECT_EQ(animator->Current_State(), "Sailing");
  Transform& body = *ship.transform.Find(content::kShip_Body);
  animator->Set_Bool("Dead", true);
  world.Advance_Seconds(15);
  EXPECT_EQ(animator->Current_State(), "Sinking");
  EXPECT_LT(body.Position().y, -10) << "the hull is under the surface";
}

}  // namespace
}  // namespace sortie
