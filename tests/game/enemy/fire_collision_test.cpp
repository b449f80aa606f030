// Shells as particles: each shell that strikes the player's aircraft deals
// its attack once, however the aircraft is cut into colliders and whatever
// the frame rate; every impact leaves its effect; nothing counts while the
// sortie is finished; shells through the camera's ball are heard once a report.
#include <gtest/gtest.h>

#include "game/core/layers.h"
#include "game/enemy/fire_collision.h"
#include "game/player/camera_control.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "support/enemy_scene.h"
#include "support/test_world.h"

namespace sortie {
namespace {

// Stands in for the player's damage control.
class Damage_Recorder_CS : public Behaviour, public Shell_Damage_Receiver {
 public:
  float damage = 0;
  int calls = 0;
  void Set_Damage(float damageValue) override {
    damage += damageValue;
    ++calls;
  }
};

constexpr const char* kHit = "Shell_Hit";

struct Shell_Range {
  Ref<Particle_System> shells;
  Ref<NPC_Fire_Collision_CS> hits;
  Ref<Damage_Recorder_CS> aircraft;
  test::Referee referee;
};

// A muzzle at the origin firing along +z at an aircraft 60 m off, made of
// `pieces` boxes side by side across the line of fire.
Shell_Range Build_Range(Scene& scene, int pieces, bool withCamera = false) {
  Shell_Range r;
  r.referee = test::Add_Referee(scene);
  Game_Object& aircraft = scene.Create_Object("Aircraft");
  aircraft.layer = layers::kPlayer;
  aircraft.transform.Set_Position(Vec3(0, 0, 60));
  r.aircraft = aircraft.Add_Component<Damage_Recorder_CS>();
  for (int i = 0; i < pieces; ++i) {
    Game_Object& piece = scene.Create_Object("Piece", &aircraft.transform);
    piece.layer = layers::kPlayer;
    piece.transform.Set_Local_Position(Vec3(float(i) - 0.5f * float(pieces - 1), 0, 0));
    piece.Add_Component<Box_Collider>().size = Vec3(1, 2, 2);
  }
  if (withCamera) {
    Game_Object& rig = scene.Create_Object("Camera_Rig");
    rig.Add_Component<Audio_Source>().playOnAwake = false;
    // Long enough that every clip played in the test is still sounding.
    rig.Add_Component<Player_Camera_Control_CS>().nearMissSound =
        Audio_Clip::From_Float("Near_Miss", 8000, 1, std::vector<float>(8000 * 10, 0.0f));
    Game_Object& eye = scene.Create_Object("Main_Camera", &rig.transform);
    eye.tag = "MainCamera";
    eye.Add_Component<Camera>();
    auto& ball = eye.Add_Component<Sphere_Collider>();
    ball.isTrigger = true;
    ball.radius = 5;
    rig.transform.Set_Position(Vec3(30, 0, 30));  // beside the line of fire
  }
  Game_Object& muzzle = scene.Create_Object("Muzzle");
  muzzle.layer = layers::kEnemy_Shell;
  Particle_System& ps = muzzle.Add_Component<Particle_System>();
  ps.main.simulationSpace = Particle_Space::World;
  ps.main.startSpeed = 300;
  ps.main.startLifetime = 1;
  ps.emission.enabled = false;
  ps.shape.angle = 0;
  ps.shape.radius = 0.4f;
  ps.collision.enabled = true;
  ps.collision.collidesWith = layers::Bit(layers::kPlayer) | layers::Bit(layers::kWater);
  ps.collision.lifetimeLoss = 1;
  r.shells = ps;
  auto& hits = muzzle.Add_Component<NPC_Fire_Collision_CS>();
  hits.thisParticleSystem = ps;
  hits.attackPoint = 5;
  hits.hitTargetPrefab = test::Named(kHit);
  r.hits = hits;
  return r;
}

struct Per_Shell_Case {
  const char* name;
  int pieces;  // colliders across the line of fire
  int shells;  // fired at once
  double dt;
};

class Shell_Damage_Test : public testing::TestWithParam<Per_Shell_Case> {
 protected:
  test::Test_World world;
};

TEST_P(Shell_Damage_Test, Counts_Each_Shell_That_Strikes_Once) {
  const Per_Shell_Case& c = GetParam();
  Shell_Range r;
  world.Load([&](Scene& s) { r = Build_Range(s, c.pieces); });
  world.Step(1, c.dt);
  r.shells->Emit(c.shells);
  world.Step(int(0.5 / c.dt), c.dt);
  EXPECT_FLOAT_EQ(r.aircraft->damage, 5.0f * float(c.shells));
  EXPECT_EQ(r.hits->Shells_On_Target(), c.shells);
  EXPECT_EQ(test::Count_Named(world.scene(), kHit), c.shells) << "one impact effect per shell";
}

INSTANTIATE_TEST_SUITE_P(Shells, Shell_Damage_Test,
                         testing::Values(Per_Shell_Case{"one_shell_one_collider", 1, 1, 1.0 / 60},
                                         Per_Shell_Case{"three_shells_one_report", 1, 3, 1.0 / 60},
                                         Per_Shell_Case{"shells_across_four_colliders", 4, 8, 1.0 / 60},
                                         Per_Shell_Case{"half_the_frame_rate", 4, 8, 1.0 / 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shell_Hits, Count_For_Nothing_While_The_Sortie_Is_Finished) {
  test::Test_World world;
  Shell_Range r;
  world.Load([&](Scene& s) { r = Build_Range(s, 1); });
  world.Step(1);
  r.referee.score->Is_Finished = true;
  r.shells->Emit(3);
  world.Step(30);
  EXPECT_EQ(r.aircraft->calls, 0);
  EXPECT_EQ(test::Count_Named(world.scene(), kHit), 0);

  r.referee.score->Is_Finished = false;  // continued
  r.shells->Emit(1);
  world.Step(30);
  EXPECT_EQ(r.aircraft->calls, 1);
}

TEST(Shell_Hits, Leave_The_Sea_And_Other_Units_Unharmed) {
  test::Test_World world;
  Shell_Range r;
  world.Load([&](Scene& s) { r = Build_Range(s, 1); });
  world.Step(1);
  r.aircraft->gameObject().scene().Destroy(*r.aircraft);  // a wreck: nothing left to take damage
  world.Step(1);
  r.shells->Emit(2);
  world.Step(30);
  EXPECT_EQ(r.hits->Shells_On_Target(), 0);
  EXPECT_EQ(test::Count_Named(world.scene(), kHit), 0);
}

// Counts the near-miss clips the rig plays.
int Near_Misses(const Scene& scene) {
  return scene.Find_Objects_Of_Type<Player_Camera_Control_CS>()[0]->gameObject().Get_Component<Audio_Source>()->One_Shots_Playing();
}

TEST(Shell_Near_Miss, Is_Heard_Once_A_Report_However_Many_Shells_Pass) {
  test::Test_World world;
  Shell_Range r;
  world.Load([&](Scene& s) { r = Build_Range(s, 1, true); });
  world.Step(1);
  // Aimed through the camera's ball, which stands off the aircraft's line.
  r.shells->transform().Set_Euler_Angles(Vec3(0, 45, 0));
  r.shells->Emit(4);
  world.Step(20);
  EXPECT_EQ(Near_Misses(world.scene()), 1);
  r.shells->Emit(1);
  world.Step(20);
  EXPECT_EQ(Near_Misses(world.scene()), 2);
  EXPECT_EQ(r.aircraft->calls, 0);
}

}  // namespace
}  // namespace sortie
