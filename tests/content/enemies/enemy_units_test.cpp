// The enemy unit templates: every scoring unit carries its identity beside
// its damage control, props carry none, and each kind has the parts its
// destruction needs.
#include "content/enemies/enemy_units.h"

#include <gtest/gtest.h>

#include "game/enemy/damage_control_air.h"
#include "game/enemy/damage_control_base.h"
#include "game/enemy/fighter_control.h"
#include "game/enemy/haunebu_controller.h"
#include "game/enemy/sea_prop.h"
#include "game/enemy/damage_control_ship_turret.h"
#include "game/enemy/npc_id.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_path.h"
#include "support/enemy_scene.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie {
namespace {

// One row of the suite. `type` is read only when `scores` is true, so the Ground given for the
// mast and the tank is not checked. With `blowsUp` false the list of parts is not looked at
// either.
struct Unit_Case {
  const char* name;
  Template build;
  bool scores;
  Unit_Type type;
  bool blowsUp;  // ground units and props throw parts
};

// GoogleTest builds a new fixture for each row, so each unit is tested in a world of its own.
class Enemy_Unit_Test : public testing::TestWithParam<Unit_Case> {
 protected:
  test::Test_World world;
};

TEST_P(Enemy_Unit_Test, Carries_Its_Identity_Beside_Its_Damage_Control) {
  const Unit_Case& c = GetParam();
  Scene& scene = world.Load([](Scene&) {});
  Game_Object& unit = scene.Instantiate(c.build);
  const auto* control = unit.Get_Component<NPC_Damage_Control_Base_CS>();
  // Being fatal, this stops the test before the pointer is used. The lookup searches the root
  // alone, so a control placed on a child fails here.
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
  // An empty list would let the loop pass without testing a part, hence the fatal check first.
  // Each entry must then be live and other than the root, which holds the damage control and the
  // identity.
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

// The last argument turns a row into its test's name. GoogleTest wants these names unique and made
// of letters, digits and underscores, so a new row needs a name like Command_Post, not one with a
// space.
INSTANTIATE_TEST_SUITE_P(
    Units, Enemy_Unit_Test,
    testing::Values(Unit_Case{"Fighter", content::Build_Enemy_Fighter, true, Unit_Type::Air, false},
                    Unit_Case{"Bomber", content::Build_Enemy_Bomber, true, Unit_Type::Air, false},
                    Unit_Case{"Saucer", content::Build_Saucer, true, Unit_Type::Ace, false},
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
    // The lookup goes in two steps, the model from the root and then each part from the model. A
    // part hung directly on the root would not bank with the rest and fails the inner lookup.
    Transform* model = unit.transform.Find(content::kAir_Unit_Model);
    ASSERT_TRUE(model) << "the parts sit under the model a pilot banks";
    for (const char* part : {"Fuselage", "Wing_R", "Wing_L", "Tail"}) {
      Transform* piece = model->Find(part);
      ASSERT_TRUE(piece) << part;
      const auto* hull = piece->gameObject().Get_Component<Mesh_Collider>();
      ASSERT_TRUE(hull) << part;
      // Both halves are needed: the convex flag without a mesh gives the collider no shape, and a
      // mesh that is not convex cannot serve a moving body.
      EXPECT_TRUE(hull->convex && hull->mesh);
    }
    // Smoke is looked up from the root, beside the model rather than among the parts.
    EXPECT_NE(unit.transform.Find("Smoke"), nullptr);
  }
}

// A fighter's pilot banks the model that holds its parts; a bomber has no
// pilot and keeps to the path its spawner flies.
TEST(Enemy_Air_Units, Fighters_Have_A_Pilot_Banking_Their_Model_And_Bombers_None) {
  test::Test_World world;
  Scene& scene = world.Load([](Scene&) {});
  Game_Object& fighter = scene.Instantiate(content::Build_Enemy_Fighter);
  const auto* pilot = fighter.Get_Component<NPC_Fighter_Control_CS>();
  ASSERT_TRUE(pilot);
  // The pilot's target must be the same transform that the name lookup finds; a pilot pointed at
  // the root would turn the whole unit instead.
  EXPECT_EQ(pilot->rootTransform, Ref<Transform>(*fighter.transform.Find(content::kAir_Unit_Model)));
  // x is the lower bound and y the upper; equal values are allowed and mean one fixed speed.
  EXPECT_LE(pilot->speedRange.x, pilot->speedRange.y);
  EXPECT_GT(pilot->rotationSpeed, 0);
  Game_Object& bomber = scene.Instantiate(content::Build_Enemy_Bomber);
  EXPECT_FALSE(bomber.Get_Component_In_Children<NPC_Fighter_Control_CS>(true));
}

// The saucer rides its own path at random speeds; shot down, it
// breaks apart, leaves the radar and stops on the path where it burst.
TEST(Saucer, Rides_Its_Path_And_Stops_There_When_Shot_Down) {
  test::Test_World world;
  // Filled in by the builder while Load runs, and used as a plain pointer to the end, because the
  // saucer's object must outlive its destruction.
  Game_Object* flyer = nullptr;
  world.Load([&](Scene& s) {
    test::Add_Referee(s);
    Spline_Path& path = test::Add_Path(s, "Course", Vec3(0, 200, 0));
    flyer = &content::Add_Saucer(s, path, 100);
  });
  auto* follower = flyer->Get_Component<Spline_Follower>();
  ASSERT_TRUE(follower && flyer->Get_Component<Haunebu_Controller_CS>());
  // The course starts at z = 0 and the saucer is placed 100 along it, so z must come out as 100,
  // here before any step has moved it.
  EXPECT_NEAR(flyer->transform.Position().z, 100, 1e-3f) << "set on its path at the start position";
  world.Step();
  EXPECT_TRUE(Radar_Control_CS::Instance->Radar_Prop_Dic.contains(Ref<Transform>(flyer->transform)));
  // Had the random choice been close to zero, the standstill check at the end would prove little.
  // A known 80 makes sure there is motion to stop.
  follower->speed = 80;  // under way, whatever it picked first
  world.Step(5);

  auto* damage = flyer->Get_Component<NPC_Damage_Control_Air_CS>();
  ASSERT_TRUE(damage);
  // Passing the saucer's own hit points as the damage takes all of them in one hit, whatever
  // number the template gives. The effects are checked after the next step.
  damage->Set_Damage(100, damage->hitPoint);
  world.Step();
  // The controller goes but the object stays, which is why its components and transform can still
  // be read here.
  EXPECT_FALSE(flyer->Get_Component<Haunebu_Controller_CS>());
  EXPECT_FALSE(Radar_Control_CS::Instance->Radar_Prop_Dic.contains(Ref<Transform>(flyer->transform)));
  // Taken after the step that handled the hit, so the wreck must already be at rest. The
  // comparison 60 steps later has no tolerance: even a slow drift along the path fails.
  const Vec3 wreck = flyer->transform.Position();
  world.Step(60);
  EXPECT_EQ(flyer->transform.Position(), wreck);
}

// Each sea prop comes in both variants, marked for the sea-quality option,
// and only the look differs: both have the same colliders.
TEST(Sea_Props, Come_In_Both_Variants_Marked_For_The_Option) {
  test::Test_World world;
  Scene& scene = world.Load([](Scene&) {});
  for (content::Sea_Prop_Builder build : {content::Build_Buoy, content::Build_Sea_Rock}) {
    // The builders take a second argument for the variant, while Instantiate calls its template
    // with the root alone. The lambda supplies the flag, true for the high-quality prop and false
    // for the simple one.
    Game_Object& high = scene.Instantiate([build](Game_Object& r) { build(r, true); });
    Game_Object& simple = scene.Instantiate([build](Game_Object& r) { build(r, false); });
    SCOPED_TRACE(high.name);
    ASSERT_TRUE(high.Get_Component<Sea_Prop_CS>() && simple.Get_Component<Sea_Prop_CS>());
    EXPECT_TRUE(high.Get_Component<Sea_Prop_CS>()->isHighQuality);
    EXPECT_FALSE(simple.Get_Component<Sea_Prop_CS>()->isHighQuality);
    EXPECT_NE(high.name, simple.name);
    // Switching the option must not change what can be struck, so the two variants are held to the
    // same number of colliders.
    EXPECT_EQ(high.Get_Components_In_Children<Collider>(true).size(),
              simple.Get_Components_In_Children<Collider>(true).size());
    EXPECT_FALSE(high.Get_Component<NPC_ID_CS>()) << "scenery scores nothing";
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
    // Each turret takes damage through a control on an object of its own, separate from the ship's
    // root.
    EXPECT_NE(&turret->gameObject(), &ship);
    EXPECT_FALSE(turret->gameObject().Get_Component<NPC_ID_CS>()) << "the ship scores, not its turrets";
  }
  auto* animator = ship.Get_Component<Animator>();
  ASSERT_TRUE(animator);
  // The state is read after one step, with no flag set, so Sailing is where the animator settles
  // by itself.
  world.Step();
  EXPECT_EQ(animator->Current_State(), "Sailing");
  Transform& body = *ship.transform.Find(content::kShip_Body);
  // The flag is set directly, without going through the damage control, so only the animator's
  // part in the sinking is tested here.
  animator->Set_Bool("Dead", true);
  // Fifteen seconds leave time to enter Sinking and for the hull to go down. The body reference
  // was taken earlier but its position is read now, so it must have dropped below -10.
  world.Advance_Seconds(15);
  EXPECT_EQ(animator->Current_State(), "Sinking");
  EXPECT_LT(body.Position().y, -10) << "the hull is under the surface";
}

}  // namespace
}  // namespace sortie
