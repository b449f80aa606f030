// The player's aircraft: its damage stages and the three ways it is lost.
#include "game/player/damage_control.h"

#include <cmath>

#include <gtest/gtest.h>

#include "app/runner/game_trace_fields.h"
#include "app/runner/trace_fields.h"
#include "game/enemy/damage_control_props.h"
#include "game/enemy/npc_id.h"
#include "platform/system/device.h"
#include "game/mission/sortie_fixture.h"
#include "platform/particles/particle_system.h"
#include "support/case_name.h"

namespace sortie::test {
namespace {

class Player_Damage_Test : public Sortie_Test {
 protected:
  // Something ahead of the start point, 20 m along the aircraft's path.
  static Game_Object& Obstacle(Scene& scene, const char* name, int layer = layers::kDefault, bool trigger = false) {
    Game_Object& o = scene.Create_Object(name);
    o.layer = layer;
    // Straight ahead of the default start at the same height. The box is 2 m thick, so its near
    // face is at z = 19, and the aircraft's own box reaches 2 m ahead of its centre: they meet
    // when the aircraft is at z = 17, about 0.43 s into a flight at 40 m/s.
    o.transform.Set_Position(Vec3(0, 100, 20));
    auto& box = o.Add_Component<Box_Collider>();
    box.size = Vec3(20, 20, 2);
    box.isTrigger = trigger;
    return o;
  }
  // `extra` runs after Build in the same load, so it can add to a finished sortie scene. The
  // single step at the end spawns the aircraft but does not start its components yet; tests that
  // need it started step once more.
  void Load_Flying(std::function<void(Scene&)> extra, float speed = 40) {
    Sortie_Options options;
    options.speed = speed;
    world.Load([this, options, extra](Scene& scene) {
      Build(scene, options);
      extra(scene);
    });
    world.Step();
  }
  // Counts root objects only, and skips those already marked for destruction. Inside this class
  // the name hides the fixture's template function Named.
  int Named(const char* name) const {
    int count = 0;
    for (Game_Object* o : world.scene().Root_Objects()) count += o->name == name && !o->Is_Pending_Destroy();
    return count;
  }
  // Works after a loss too, because the aircraft's object outlives its damage control. It needs an
  // aircraft to have been spawned.
  static int Linkage_Calls() { return Aircraft()->gameObject().Get_Component<Linkage_Recorder>()->calls; }
};

struct Stage_Case {
  const char* what;
  // Dealt in this order within one frame.
  std::vector<float> hits;
  bool damaged, dying, dead;
};

class Damage_Stage_Test : public Player_Damage_Test, public ::testing::WithParamInterface<Stage_Case> {};

TEST_P(Damage_Stage_Test, One_Stage_Per_Hit_And_The_End_At_Zero) {
  const Stage_Case& c = GetParam();
  Load_Flying([](Scene&) {}, 0);
  // The second step starts the damage control, so the hits land on a component that is set up.
  world.Step();
  Player_Damage_Control_CS& damage = *Damage();
  // No step follows the hits, so the stages, the tag and the referee's finished flag must all
  // change inside Set_Damage itself.
  for (float hit : c.hits) damage.Set_Damage(hit);
  EXPECT_EQ(damage.Is_Damaged(), c.damaged);
  EXPECT_EQ(damage.Is_Dying(), c.dying);
  EXPECT_EQ(damage.Is_Dead(), c.dead);
  EXPECT_EQ(Aircraft()->gameObject().Compare_Tag("Finish"), c.dead);
  EXPECT_EQ(score->Is_Finished, c.dead);
}

// The aircraft has 100 hit points. A hit of 51 leaves 49, below half, and sets the damaged stage.
// A hit of 80 leaves 20, below a quarter, and sets only the dying stage, as one hit moves one
// stage; 5 more leaves 15 and sets the damaged one as well. 60 and then 40 pass through the
// damaged stage and end at exactly 0, while a single 100 ends it with neither stage set.
INSTANTIATE_TEST_SUITE_P(
    Player_Damage, Damage_Stage_Test,
    ::testing::Values(Stage_Case{"a scratch", {40}, false, false, false},
                      Stage_Case{"below half", {51}, true, false, false},
                      Stage_Case{"past a quarter in one hit lights the fire only", {80}, false, true, false},
                      Stage_Case{"and the next hit darkens the smoke", {80, 5}, true, true, false},
                      Stage_Case{"exactly 0 is the end", {60, 40}, true, false, true},
                      Stage_Case{"hits after the end change nothing", {100, 10, 10}, false, false, true}),
    Case_Named_By<&Stage_Case::what>{});

TEST_F(Player_Damage_Test, The_Stages_Darken_The_Smoke_And_Light_The_Fires) {
  Particle_System* smoke = nullptr;
  Particle_System* fire = nullptr;
  Load_Flying([&](Scene& scene) {
    smoke = &scene.Create_Object("Smoke").Add_Component<Particle_System>();
    fire = &scene.Create_Object("Fire").Add_Component<Particle_System>();
  }, 0);
  Player_Damage_Control_CS& damage = *Damage();  // spawned, not started yet
  // Assigned between the spawn and the start, so that the control's start-up finds the fire and
  // switches it off.
  damage.smokeParticleSystems = {*smoke};
  damage.dyingParticleSystems = {*fire};
  world.Step();
  EXPECT_FALSE(fire->emission.enabled) << "off until the aircraft is dying";
  // Leaves 40 of 100: below half, so the smoke darkens, but not yet below a quarter.
  damage.Set_Damage(60);
  EXPECT_EQ(smoke->main.startColor, Vec4(0, 0, 0, 0.1f));
  EXPECT_FALSE(fire->emission.enabled);
  // Leaves 20, below a quarter, which is what lights the fire.
  damage.Set_Damage(20);
  EXPECT_TRUE(fire->emission.enabled);
}

// What the aircraft flies into. The camera's near-miss ball, trigger volumes
// and the aircraft's own bullets are not solid to it.
struct Contact_Case {
  const char* what;
  int layer;
  bool trigger;
  bool prop;
  bool lost;
};

class Contact_Test : public Player_Damage_Test, public ::testing::WithParamInterface<Contact_Case> {};

TEST_P(Contact_Test, Flying_Into_Something_Solid_Loses_The_Aircraft) {
  const Contact_Case& c = GetParam();
  Ref<NPC_Damage_Control_Props_CS> prop;
  Load_Flying([&](Scene& scene) {
    Game_Object& o = Obstacle(scene, "Obstacle", c.layer, c.trigger);
    if (c.prop) {
      Game_Object& root = scene.Create_Object("Radio_Mast");
      prop = root.Add_Component<NPC_Damage_Control_Props_CS>();
      // The last argument keeps the obstacle at its place in the world, so it stays in the flight
      // path under its new root.
      o.transform.Set_Parent(&root.transform, true);
    }
  });
  world.Advance_Seconds(1);  // 40 m: through the obstacle
  // The damage control leaves the aircraft when it is lost, while the object itself stays and can
  // still be asked for its tag below.
  const bool lost = !Damage();
  EXPECT_EQ(lost, c.lost);
  EXPECT_EQ(Aircraft()->gameObject().Compare_Tag("Finish"), c.lost);
  EXPECT_EQ(Named("Explosion"), c.lost ? 1 : 0);
  if (c.prop) {
    // The prop is destroyed too: its damage control plays out and leaves.
    EXPECT_FALSE(prop);
    EXPECT_NE(world.scene().Find("Radio_Mast"), nullptr) << "its wreck stays";
  }
}

// The trigger row shares the terrain's layer, so only its flag can spare the aircraft; the bullet
// row is solid, so only its layer can.
INSTANTIATE_TEST_SUITE_P(
    Player_Damage, Contact_Test,
    ::testing::Values(Contact_Case{"terrain", layers::kDefault, false, false, true},
                      Contact_Case{"the water's slab", layers::kWater, false, false, true},
                      Contact_Case{"a prop", layers::kDefault, false, true, true},
                      Contact_Case{"a trigger volume", layers::kDefault, true, false, false},
                      Contact_Case{"a player bullet", layers::kPlayer_Bullet, false, false, false}),
    Case_Named_By<&Contact_Case::what>{});

// Every way to lose the aircraft, as the continue window names it and the
// trace reports it.
enum class Loss_Way { Hit_Points, Sinking, Contact };
// None is an obstacle with nothing above it, and Loose is one with a body of its own. The other
// values put it under a root whose component tells what it is.
enum class Owner { None, Prop, Ship, Ground_Unit, Aircraft, Ace, Loose };

struct Cause_Case {
  const char* what;
  Loss_Way way;
  int layer = layers::kDefault;
  Owner owner = Owner::None;
  // The expected results: the cause itself, the window's text in each language, and the word
  // written to the trace.
  Loss_Cause cause = Loss_Cause::None;
  const char* english = "";
  const char* japanese = "";
  const char* traced = "";
};

class Loss_Cause_Test : public Player_Damage_Test, public ::testing::WithParamInterface<Cause_Case> {
 protected:
  // The obstacle hangs under a root that says what it belongs to.
  static void Own(Scene& scene, Game_Object& obstacle, Owner owner) {
    // With no owner only the layer is left to decide: the default layer counts as terrain and the
    // water layer as the sea.
    if (owner == Owner::None) return;
    if (owner == Owner::Loose) {
      auto& body = obstacle.Add_Component<Rigidbody>();
      // Without gravity the loose piece hangs at its height until the aircraft arrives.
      body.useGravity = false;
      return;
    }
    Game_Object& root = scene.Create_Object("Owner");
    root.transform.Set_Position(obstacle.transform.Position());
    // Keeps the world position. Read as a local one, (0, 100, 20) under a root at the same point
    // would put the obstacle at (0, 200, 40), out of the aircraft's path.
    obstacle.transform.Set_Parent(&root.transform, true);
    if (owner == Owner::Prop) {
      root.Add_Component<NPC_Damage_Control_Props_CS>();
      return;
    }
    // Air is the fallback, so an Owner value added later is treated as an aircraft until it gets
    // its own branch here.
    const Unit_Type type = owner == Owner::Ship         ? Unit_Type::Sea
                           : owner == Owner::Ground_Unit ? Unit_Type::Ground
                           : owner == Owner::Ace         ? Unit_Type::Ace
                                                         : Unit_Type::Air;
    auto& id = root.Add_Component<NPC_ID_CS>();
    id.idProp.Type = type;
    id.idProp.Name = "Unit";
  }
};

// Follows one loss from end to end: the control and the referee start with no cause, the loss sets
// it, the window and the trace show it, and a respawn clears it on the new aircraft but not in the
// trace.
TEST_P(Loss_Cause_Test, Each_Loss_Is_Named_In_The_Continue_Window_And_The_Trace) {
  const Cause_Case& c = GetParam();
  // The case's name picks the language, so renaming a row can change which text is checked.
  const bool japanese = std::string(c.what).ends_with("_ja");
  // Set in every case, so no case depends on the language left by the one before.
  Device::Override_Language(japanese ? System_Language::Japanese : System_Language::English);
  Sortie_Options options;
  options.speed = c.way == Loss_Way::Contact ? 40 : 0;
  // A sinking case starts just above the sea, so that the aircraft is alive when the first checks
  // run.
  options.start = Vec3(0, c.way == Loss_Way::Sinking ? 0.5f : 100, 0);
  world.Load([&](Scene& scene) {
    Build(scene, options);
    if (c.way == Loss_Way::Contact) Own(scene, Obstacle(scene, "Obstacle", c.layer), c.owner);
  });
  world.Step(2);
  ASSERT_NE(Damage(), nullptr);
  EXPECT_EQ(Damage()->Loss(), Loss_Cause::None);
  EXPECT_EQ(score->Last_Loss_Cause(), Loss_Cause::None);
  // More than the 100 hit points, so one hit is enough.
  if (c.way == Loss_Way::Hit_Points) Damage()->Set_Damage(150);
  // This only moves the aircraft below sea level; the loss is found during the steps that follow.
  if (c.way == Loss_Way::Sinking) Aircraft()->Set_Position(Vec3(0, -0.1f, 0));
  // The contact comes after about 0.43 s of flight, which leaves a little over one second for the
  // window to open.
  world.Advance_Seconds(1.5);  // into the obstacle, and the window's second
  ASSERT_EQ(Damage(), nullptr) << "lost";
  EXPECT_EQ(score->Last_Loss_Cause(), c.cause);
  ASSERT_EQ(window->Current_State(), Continue_Manager_CS::State::Continue);
  EXPECT_EQ(window->causeText->text, japanese ? c.japanese : c.english);

  // Starts from an empty registry, so the line holds only the game's own fields; the Clear after
  // writing keeps them from staying registered.
  runner::Trace_Fields::Clear();
  runner::Register_Game_Trace_Fields();
  nlohmann::ordered_json line;
  runner::Trace_Fields::Write(line);
  runner::Trace_Fields::Clear();
  EXPECT_FALSE(line.contains("player")) << "no aircraft flies while the window is up";
  EXPECT_EQ(line["score"]["lossCause"], c.traced);

  Click("Continue_Button");
  world.Advance_Seconds(1);
  ASSERT_NE(Damage(), nullptr) << "the next aircraft";
  EXPECT_EQ(Damage()->Loss(), Loss_Cause::None);
  runner::Register_Game_Trace_Fields();
  // Writes into the same line as before. It was checked to have no "player" entry then, so the one
  // read below comes from this write.
  runner::Trace_Fields::Write(line);
  runner::Trace_Fields::Clear();
  // The new aircraft's own Loss() is None, so this value has to come from a record that outlives
  // the aircraft.
  EXPECT_EQ(line["player"]["lossCause"], c.traced) << "the last loss, read from the new aircraft's frame";
}

// Two routes lead to the sea, by sinking and by touching the water layer, and an ace counts as any
// other aircraft. Each row carries both texts, but only the one in the case's language is
// compared.
INSTANTIATE_TEST_SUITE_P(
    Player_Damage, Loss_Cause_Test,
    ::testing::Values(
        Cause_Case{"shot_down", Loss_Way::Hit_Points, layers::kDefault, Owner::None, Loss_Cause::Shot_Down,
                   "Shot down", "撃墜された", "shotDown"},
        Cause_Case{"shot_down_ja", Loss_Way::Hit_Points, layers::kDefault, Owner::None, Loss_Cause::Shot_Down,
                   "Shot down", "撃墜された", "shotDown"},
        Cause_Case{"below_the_sea", Loss_Way::Sinking, layers::kDefault, Owner::None, Loss_Cause::Sea,
                   "Crashed into the sea", "海に墜落した", "sea"},
        Cause_Case{"into_the_waters_slab", Loss_Way::Contact, layers::kWater, Owner::None, Loss_Cause::Sea,
                   "Crashed into the sea", "海に墜落した", "sea"},
        Cause_Case{"terrain", Loss_Way::Contact, layers::kDefault, Owner::None, Loss_Cause::Terrain,
                   "Crashed into terrain", "地形に激突した", "terrain"},
        Cause_Case{"terrain_ja", Loss_Way::Contact, layers::kDefault, Owner::None, Loss_Cause::Terrain,
                   "Crashed into terrain", "地形に激突した", "terrain"},
        Cause_Case{"a_ship", Loss_Way::Contact, layers::kDefault, Owner::Ship, Loss_Cause::Ship, "Hit a ship",
                   "艦船に衝突した", "ship"},
        Cause_Case{"a_ground_unit", Loss_Way::Contact, layers::kDefault, Owner::Ground_Unit, Loss_Cause::Ground_Unit,
                   "Hit a ground unit", "地上目標に衝突した", "groundUnit"},
        Cause_Case{"a_prop", Loss_Way::Contact, layers::kDefault, Owner::Prop, Loss_Cause::Prop, "Hit a structure",
                   "建造物に衝突した", "prop"},
        Cause_Case{"an_aircraft", Loss_Way::Contact, layers::kDefault, Owner::Aircraft, Loss_Cause::Aircraft,
                   "Collided with an aircraft", "航空機と衝突した", "aircraft"},
        Cause_Case{"the_ace", Loss_Way::Contact, layers::kDefault, Owner::Ace, Loss_Cause::Aircraft,
                   "Collided with an aircraft", "航空機と衝突した", "aircraft"},
        Cause_Case{"loose_wreckage", Loss_Way::Contact, layers::kDefault, Owner::Loose, Loss_Cause::Wreckage,
                   "Hit wreckage", "残骸に衝突した", "wreckage"}),
    Case_Named_By<&Cause_Case::what>{});

TEST_F(Player_Damage_Test, The_Cameras_Near_Miss_Ball_Inside_The_Aircraft_Is_No_Contact) {
  Load_Flying([](Scene& scene) {
    Game_Object& camera = scene.Create_Object("Main_Camera");
    camera.transform.Set_Position(Vec3(0, 100, 0));
    auto& ball = camera.Add_Component<Sphere_Collider>();
    // Centred on the motionless aircraft and larger than its box, so the two overlap in every one
    // of the ten steps.
    ball.radius = 6;
    ball.isTrigger = true;
  }, 0);
  world.Step(10);
  EXPECT_NE(Damage(), nullptr);
}

TEST_F(Player_Damage_Test, Sinking_Below_The_Sea_Splashes_And_Explodes_In_The_Same_Frame) {
  Sortie_Options options;
  options.start = Vec3(0, 0.5f, 0);
  world.Load([&](Scene& scene) { Build(scene, options); });
  world.Step(2);  // spawned, started, still above the sea
  ASSERT_NE(Damage(), nullptr);
  Aircraft()->Set_Position(Vec3(0, -0.1f, 0));
  // One step only: the splash, the explosion and the loss must all come in the frame that finds
  // the aircraft below the sea.
  world.Step();
  EXPECT_EQ(Named("Splash"), 1);
  EXPECT_EQ(Named("Explosion"), 1);
  EXPECT_EQ(Damage(), nullptr);
  // Further frames below the sea level must not make a second splash.
  world.Step(10);
  EXPECT_EQ(Named("Splash"), 1) << "once";
}

// A crash into the sea's slab below the sea level: the contact and the sea
// test in the same frame end it once.
TEST_F(Player_Damage_Test, A_Crash_Below_The_Sea_Is_One_Loss) {
  Sortie_Options options;
  // The slab is 10 m high around y = 0 and so spans -5 to 5. At -2 the aircraft starts inside it
  // and below sea level, which makes both ways of losing it true at once.
  options.start = Vec3(0, -2, 0);
  world.Load([&](Scene& scene) {
    Build(scene, options);
    Game_Object& water = scene.Create_Object("Water");
    water.layer = layers::kWater;
    water.Add_Component<Box_Collider>().size = Vec3(100, 10, 100);
  });
  // Leaves frames to spare after the loss, so a second one would show in the counts.
  world.Step(5);
  EXPECT_EQ(Linkage_Calls(), 1);
  EXPECT_EQ(Named("Explosion"), 1);
  EXPECT_TRUE(score->Is_Finished);
}

TEST_F(Player_Damage_Test, The_Parts_Fly_Apart_With_The_Aircrafts_Velocity) {
  Load_Flying([](Scene&) {}, 40);
  world.Step(10);
  Transform& aircraft = *Aircraft();
  Player_Damage_Control_CS& damage = *Damage();
  // The mover only shifts the transform, so the 40 m/s read here comes from the aircraft's motion
  // over the steps before.
  EXPECT_NEAR(damage.Current_Velocity().z, 40, 1e-3);
  // The parts are looked up before the final hit, while the damage control that refers to them is
  // still there.
  Transform& fuselage = *damage.mainPart;
  Transform& leftWing = *damage.subParts[0];
  // Nothing is stepped after this, so the checks below see the velocities as the break-up set
  // them, before physics changes them.
  damage.Set_Damage(1000);
  // The template gives the parts no body, so finding one shows that the break-up added it.
  const Rigidbody* body = fuselage.gameObject().Get_Component<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(body->velocity.z, 60, 1e-3) << "1.5 times the aircraft's";
  EXPECT_EQ(body->mass, 1000);
  const Rigidbody* wing = leftWing.gameObject().Get_Component<Rigidbody>();
  ASSERT_NE(wing, nullptr);
  // The left wing hangs at x = -3, so its push is towards negative x; the forward speed is the
  // same as the fuselage's.
  EXPECT_NEAR(wing->velocity.x, -10, 1e-3) << "pushed out from the centre";
  EXPECT_NEAR(wing->velocity.z, 60, 1e-3);
  // The spin is checked as a range on each axis, in either direction, and not as an exact value.
  for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(wing->angularVelocity[axis]), 5.0f);
  for (Transform* part : {&fuselage, &leftWing}) {
    auto* mesh = part->gameObject().Get_Component<Mesh_Collider>();
    // The template made these colliders disabled, so the break-up has to switch them on as well as
    // make them convex.
    EXPECT_TRUE(mesh->Is_Enabled() && mesh->convex);
    EXPECT_EQ(part->gameObject().layer, layers::kDefault);
  }
  EXPECT_EQ(Linkage_Calls(), 1);
  EXPECT_TRUE(aircraft.gameObject().Compare_Tag("Finish"));
  EXPECT_FALSE(aircraft.gameObject().Get_Component<Box_Collider>()->Is_Enabled()) << "no invisible obstacle left";
}

}  // namespace
}  // namespace sortie::test
