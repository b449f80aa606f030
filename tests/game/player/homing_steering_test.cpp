// How a homing bullet turns: in the physics step, toward where the target
// will be one step on, with the velocity following the turn a step later.
#include <cmath>

#include <gtest/gtest.h>

#include "game/player/bullet_control_homing.h"
#include "platform/math/rotation.h"
#include "platform/physics/rigidbody.h"
#include "support/gun_scene.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// One physics step per frame.
constexpr double kStep = 0.02;

// Heading in degrees, right of +z; exact for the tiny turns of early steps.
double Heading(Vec3 v) { return std::atan2(double(v.x), double(v.z)) * 57.29577951308232; }

class Homing_Steering_Test : public ::testing::Test {
 protected:
  void Load(Vec3 targetAt, bool withTarget = true) {
    world.Load([&](Scene& scene) {
      Add_Mission_Objects(scene);
      Game_Object& target = scene.Create_Object("Target");
      target.transform.Set_Position(targetAt);
      this->target = target.transform;
      Game_Object& b = scene.Instantiate(Test_Bullet({.homing = true}));
      bullet = b.Get_Component<Player_Bullet_Control_Homing_CS>();
      if (withTarget) bullet->Set_Target_Transform(target.transform);
    });
    world.Step(1, kStep);  // launch: Start runs after this frame's physics step
  }
  Vec3 Forward() { return bullet->transform().Forward(); }
  Vec3 Velocity() { return bullet->thisRigidbody->velocity; }

  Test_World world;
  Ref<Transform> target;
  Ref<Player_Bullet_Control_Homing_CS> bullet;
};

TEST_F(Homing_Steering_Test, The_First_Step_Turns_The_Bullet_A_Little_And_Leaves_Its_Velocity) {
  Load(Vec3(200, 0, 2000));
  ASSERT_EQ(Velocity(), Vec3(0, 0, 300));
  world.Step(1, kStep);
  // The rate has grown to 0.5 x 0.02 before the blend uses it: 10 x 0.01 x 0.02.
  EXPECT_FLOAT_EQ(bullet->Homing_Rate(), 0.01f);
  const double turn = Heading(Forward());
  EXPECT_NEAR(turn, 0.002 * Heading(Vec3(200, 0, 2000)), 2e-4);
  EXPECT_GT(turn, 0.0);
  EXPECT_EQ(Velocity(), Vec3(0, 0, 300));

  // One step later the velocity has taken the first step's heading.
  const Vec3 forwardAfterFirst = Forward();
  world.Step(1, kStep);
  EXPECT_NEAR(Heading(Velocity()), Heading(forwardAfterFirst), 1e-5);
  EXPECT_NEAR(glm::length(Velocity()), 300.0f, 1e-3f);
  EXPECT_GT(Heading(Forward()), Heading(forwardAfterFirst));
}

TEST_F(Homing_Steering_Test, The_Bullet_Aims_One_Step_Ahead_Of_A_Moving_Target) {
  Load(Vec3(0, 0, 1000));
  world.Step(1, kStep);  // straight ahead: no turn
  ASSERT_NEAR(Heading(Forward()), 0.0, 1e-9);
  // The target moves 10 m to the right in a step; the bullet leads it by as much again.
  target->Set_Position(Vec3(10, 0, 1000));
  const Vec3 from = bullet->transform().Position();
  world.Step(1, kStep);
  const double factor = 10 * 0.02 * 0.02;
  EXPECT_NEAR(Heading(Forward()), factor * Heading(Vec3(20, 0, 1000) - from), 1e-4);
}

TEST_F(Homing_Steering_Test, The_Turning_Rate_Builds_Up_Over_Two_Seconds_Of_Steering) {
  Load(Vec3(200, 0, 5000));
  world.Step(50, kStep);
  EXPECT_NEAR(bullet->Homing_Rate(), 0.5f, 1e-4f);
  world.Step(51, kStep);
  EXPECT_EQ(bullet->Homing_Rate(), 1.0f);
}

// Looking straight up along the up hint has no sideways axis to build on; the
// bullet must still turn up cleanly.
TEST_F(Homing_Steering_Test, A_Target_Straight_Overhead_Turns_A_Climbing_Bullet_Up) {
  Load(Vec3(0, 3000, 0));
  bullet->transform().Set_Rotation(Euler(-45, 0, 0));  // climbing at 45 degrees
  target->Set_Position(bullet->transform().Position() + Vec3(0, 3000, 0));
  world.Step(1, kStep);
  target->Set_Position(bullet->transform().Position() + Vec3(0, 3000, 0));
  const float climbBefore = bullet->transform().Forward().y;
  world.Step(1, kStep);
  const Vec3 forward = bullet->transform().Forward();
  EXPECT_FALSE(glm::any(glm::isnan(forward)));
  EXPECT_NEAR(glm::length(forward), 1.0f, 1e-5f);
  EXPECT_GT(forward.y, climbBefore);
  EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
}

struct Straight_Case {
  const char* what;
  Vec3 targetAt;
  bool withTarget;
  bool removeTarget;
};

class Straight_Flight_Test : public Homing_Steering_Test, public ::testing::WithParamInterface<Straight_Case> {};

TEST_P(Straight_Flight_Test, Without_A_Target_Ahead_The_Bullet_Flies_Straight) {
  const Straight_Case& c = GetParam();
  Load(c.targetAt, c.withTarget);
  if (c.removeTarget) {
    world.scene().Destroy(target->gameObject());
    world.Step(1, kStep);
  }
  const Vec3 velocity = Velocity(), forward = Forward();
  const float rate = bullet->Homing_Rate();
  world.Step(30, kStep);
  EXPECT_EQ(Forward(), forward) << c.what;
  EXPECT_EQ(Velocity(), velocity) << c.what;
  EXPECT_EQ(bullet->Homing_Rate(), rate) << c.what;
  if (!c.removeTarget) {
    EXPECT_EQ(forward, Vec3(0, 0, 1)) << c.what;
    EXPECT_EQ(rate, 0.0f) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Bullets, Straight_Flight_Test,
                         ::testing::Values(Straight_Case{"no target", Vec3(100, 0, 1000), false, false},
                                           Straight_Case{"target behind", Vec3(100, 0, -1000), true, false},
                                           Straight_Case{"target abeam", Vec3(500, 0, 0), true, false},
                                           Straight_Case{"target removed", Vec3(100, 0, 1000), true, true}),
                         test::Case_Named_By<&Straight_Case::what>{});

TEST_F(Homing_Steering_Test, A_Bullet_Steered_Onto_Its_Target_Strikes_It) {
  world.Load([&](Scene& scene) {
    Add_Mission_Objects(scene);
    Game_Object& enemy = Add_Enemy(scene, "Enemy", Vec3(60, 0, 500), 1, 2);
    Game_Object& b = scene.Instantiate(Test_Bullet({.homing = true}));
    bullet = b.Get_Component<Player_Bullet_Control_Homing_CS>();
    bullet->Set_Target_Transform(enemy.transform);
  });
  world.Advance_Seconds(3);
  EXPECT_EQ(Count_Objects_Named(world.scene(), kHit_Target), 1);
  EXPECT_EQ(world.scene().Find("Enemy")->Get_Component<NPC_Damage_Control_Base_CS>()->hitPoint, 90.0f);
}

}  // namespace
}  // namespace sortie::test
