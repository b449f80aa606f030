// Aiming an enemy gun: the traverse turns at its speed along the shorter
// way or within its arc (measured from the way it is mounted), the barrel
// within its limits, each ready within its tolerance; the barrel droops on
// destruction; nothing moves while paused.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/game_controller.h"
#include "game/core/messages.h"
#include "game/enemy/cannon_vertical.h"
#include "game/enemy/fire_control.h"
#include "game/enemy/turret_horizontal.h"
#include "platform/math/numeric.h"
#include "platform/math/rotation.h"
#include "support/enemy_scene.h"
#include "support/test_world.h"

namespace sortie {
namespace {

// Filled by Build_Gun inside the load callback and read once the scene runs. The members are Refs,
// so they turn false when their object or component is removed; the destruction test relies on
// this.
struct Gun {
  Ref<Game_Object> root;
  Ref<NPC_Turret_Horizontal_CS> turret;
  Ref<NPC_Cannon_Vertical_CS> cannon;
  Ref<NPC_Fire_Control_CS> fire;
  Ref<Transform> target;
};

// The defaults describe a free turret facing +z with the target dead ahead, so a case names only
// what differs. The arc counts only while limitFlag is set.
struct Gun_Setup {
  float mountYaw = 0;
  bool limitFlag = false;
  Vec2 arc{-90, 90};
  Vec3 target{0, 0, 100};
};

// A gun at the origin (mount -> turret -> barrel 1 m up) with the target
// placed as given, the fire control out of range so it only aims.
Gun Build_Gun(Scene& scene, const Gun_Setup& s) {
  test::Add_Referee(scene);
  Gun g;
  Game_Object& root = scene.Create_Object("Gun");
  Game_Object& turret = scene.Create_Object("Turret", &root.transform);
  // The mounting yaw is set before the traverse script is added, because the arc is measured from
  // it: mounted at 90 with an arc of -90 to 90, the turret covers local yaws 0 to 180.
  turret.transform.Set_Local_Rotation(Euler(0, s.mountYaw, 0));
  Game_Object& barrel = scene.Create_Object("Barrel", &turret.transform);
  barrel.transform.Set_Local_Position(Vec3(0, 1, 0));
  Game_Object& target = scene.Create_Object("Target");
  target.transform.Set_Position(s.target);
  auto& fire = turret.Add_Component<NPC_Fire_Control_CS>();
  fire.visibleDist = 0;
  fire.Target_Transform = target.transform;
  auto& traverse = turret.Add_Component<NPC_Turret_Horizontal_CS>();
  traverse.fireControlScript = fire;
  traverse.limitFlag = s.limitFlag;
  traverse.limitAngles = s.arc;
  auto& elevation = barrel.Add_Component<NPC_Cannon_Vertical_CS>();
  elevation.fireControlScript = fire;
  // The links run both ways: each aiming script reads the fire control, and the fire control holds
  // both scripts.
  fire.turretScript = traverse;
  fire.cannonScript = elevation;
  g.root = root;
  g.turret = traverse;
  g.cannon = elevation;
  g.fire = fire;
  g.target = target.transform;
  return g;
}

// Bearings run from +z towards +x, so 90 gives (100, 0, 0) and -90 gives (-100, 0, 0). The point
// lies level with the gun's root.
Vec3 At_Bearing(float degrees, float distance = 100) {
  const float r = glm::radians(degrees);
  return Vec3(std::sin(r), 0, std::cos(r)) * distance;
}

// The yaw and the readiness are both checked after exactly `frames` frames, so a case can catch
// the turret in mid-turn as well as at rest.
struct Traverse_Case {
  const char* name;
  Gun_Setup setup;
  int frames;
  float yaw;  // expected local yaw in (-180, 180]
  bool ready;
};

class Traverse_Test : public testing::TestWithParam<Traverse_Case> {
 protected:
  test::Test_World world;
};

// Readiness depends on the angle left to the target, not on having stopped. Against a bearing of
// 60, 34 frames give 51 degrees, 9 short and ready; 32 frames give 48, 12 short and not ready. A
// turret stopped by its arc stays unready: mounted at 90 with the target at -30, it halts at yaw
// 0, still 30 degrees off.
TEST_P(Traverse_Test, Turns_At_Its_Speed_Within_Its_Arc) {
  const Traverse_Case& c = GetParam();
  Gun g;
  world.Load([&](Scene& s) { g = Build_Gun(s, c.setup); });
  world.Step(c.frames);
  EXPECT_NEAR(g.turret->Local_Yaw(), c.yaw, 1e-3f);
  EXPECT_EQ(g.turret->Is_Ready, c.ready);
  // The script's own yaw could be right while the transform lags behind, so both are compared.
  // Signed_Angle brings the angle read back into the signed range of the expected yaw.
  EXPECT_NEAR(Signed_Angle(g.turret->transform().Local_Euler_Angles().y), c.yaw, 1e-3f) << "written to the turret";
}

// 90 degrees a second at 1/60 s is 1.5 degrees a frame; the target's bearing
// is measured from the mount's parent, the arc from the mounting yaw.
INSTANTIATE_TEST_SUITE_P(
    Turrets, Traverse_Test,
    testing::Values(
        Traverse_Case{"one_and_a_half_degrees_a_frame", {.target = At_Bearing(60)}, 10, 15, false},
        Traverse_Case{"ready_within_ten_degrees_while_turning", {.target = At_Bearing(60)}, 34, 51, true},
        Traverse_Case{"not_yet_ready_twelve_off", {.target = At_Bearing(60)}, 32, 48, false},
        Traverse_Case{"lands_on_the_bearing", {.target = At_Bearing(60)}, 60, 60, true},
        Traverse_Case{"free_turret_crosses_the_stern", {.mountYaw = 170, .target = At_Bearing(-170)}, 20, -170, true},
        Traverse_Case{"pressed_against_its_limit",
                      {.limitFlag = true, .target = At_Bearing(150)}, 120, 90, false},
        Traverse_Case{"limited_turret_goes_the_long_way_inside_its_arc",
                      {.limitFlag = true, .arc = {-170, 170}, .target = At_Bearing(-120)}, 40, -60, false},
        Traverse_Case{"side_mount_covers_its_own_side",
                      {.mountYaw = 90, .limitFlag = true, .target = At_Bearing(150)}, 60, 150, true},
        Traverse_Case{"side_mount_stops_at_its_bow_limit",
                      {.mountYaw = 90, .limitFlag = true, .target = At_Bearing(-30)}, 120, 0, false},
        Traverse_Case{"rear_mount_faces_aft",
                      {.mountYaw = 180, .limitFlag = true, .arc = {-140, 140}, .target = At_Bearing(-150)},
                      30, -150, true},
        Traverse_Case{"yaw_read_back_just_under_a_turn",
                      {.mountYaw = -0.00002f, .limitFlag = true, .target = At_Bearing(0.5f)}, 1, 0.5f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Negative pitch is up. The target is 299 m above the barrel and 1 m ahead, almost vertical, so
// the wanted angle lies about 30 degrees past the limit and the gun must not report ready.
TEST(Elevation, Pins_The_Barrel_At_Its_Limit_On_An_Overhead_Pass) {
  test::Test_World world;
  Gun g;
  world.Load([&](Scene& s) { g = Build_Gun(s, {.target = Vec3(0, 300, 1)}); });
  // At 1.5 degrees a frame the barrel needs 40 frames to reach 60, so it has settled by now.
  world.Step(60);
  EXPECT_NEAR(g.cannon->Local_Pitch(), -60, 1e-3f) << "60 degrees up at the most";
  EXPECT_FALSE(g.cannon->Is_Ready);
  // Straight overhead and beyond: the barrel stays pinned while the turret swings round.
  for (float z : {0.0f, -1.0f, -50.0f}) {
    // At z = 0 the target has no horizontal direction at all, the edge case for the angle
    // calculation. At z = -50 it still stands about 80 degrees up, beyond the limit.
    g.target->Set_Position(Vec3(0, 300, z));
    world.Step(5);
    EXPECT_NEAR(g.cannon->Local_Pitch(), -60, 1e-3f) << z;
  }
}

TEST(Elevation, Rises_At_Its_Speed_And_Droops_To_Its_Depression_When_Destroyed) {
  test::Test_World world;
  Gun g;
  // The barrel sits 1 m up, so a height of 101 leaves 100 m of rise over 100 m of distance.
  world.Load([&](Scene& s) { g = Build_Gun(s, {.target = Vec3(0, 101, 100)}); });  // 45 degrees up
  world.Step(10);
  EXPECT_NEAR(g.cannon->Local_Pitch(), -15, 1e-3f);
  // Forty frames in all, where 45 degrees takes 30: the spare ten show that the barrel stops on
  // its target and does not overshoot.
  world.Step(30);
  EXPECT_NEAR(g.cannon->Local_Pitch(), -45, 1e-3f);
  EXPECT_TRUE(g.cannon->Is_Ready);
  // Taken before the broadcast, since the traverse script is gone afterwards.
  const float yaw = g.turret->Local_Yaw();
  Broadcast_Destroyed_Linkage(*g.root);
  world.Step(1);
  EXPECT_FALSE(g.cannon) << "removed";
  EXPECT_FALSE(g.turret) << "removed";
  // With both scripts removed, the final pose can only be read from the transforms.
  const Transform& barrel = *g.root->transform.Find("Turret/Barrel");
  EXPECT_NEAR(Signed_Angle(barrel.Local_Euler_Angles().x), 20, 1e-3f) << "20 degrees below the horizontal";
  EXPECT_NEAR(Signed_Angle(g.root->transform.Find("Turret")->Local_Euler_Angles().y), yaw, 1e-3f);
}

// The target is 90 degrees to the side and about 45 up, so after five frames both axes still have
// far to go and a movement during the pause would show.
TEST(Aiming, Stands_Still_While_Paused) {
  test::Test_World world;
  Gun g;
  world.Load([&](Scene& s) { g = Build_Gun(s, {.target = Vec3(100, 100, 0)}); });
  world.Step(5);
  const float yaw = g.turret->Local_Yaw(), pitch = g.cannon->Local_Pitch();
  Game_Controller_CS::Instance->Pause(true);
  world.Step(30);
  // Compared exactly, without a tolerance: a paused frame may not change the angle even slightly.
  EXPECT_EQ(g.turret->Local_Yaw(), yaw);
  EXPECT_EQ(g.cannon->Local_Pitch(), pitch);
  Game_Controller_CS::Instance->Pause(false);
  world.Step(1);
  // One frame's turn and no more, so the 30 paused frames are not made up afterwards.
  EXPECT_NEAR(g.turret->Local_Yaw(), yaw + 1.5f, 1e-3f);
}

}  // namespace
}  // namespace sortie
