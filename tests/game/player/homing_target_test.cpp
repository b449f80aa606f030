// The homing guns' use of the target search: their cone is `minLockAngle`,
// they look any distance ahead, and one target serves the whole salvo.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/core/general_settings.h"
#include "game/player/bullet_control_homing.h"
#include "game/player/fire_control.h"
#include "platform/math/numeric.h"
#include "platform/math/rotation.h"
#include "support/gun_scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// The sine goes to x and the cosine to z, so the point lies exactly `distance` from the origin: 5
// degrees at 5000 gives about (436, 0, 4981).
Vec3 Off_Nose(float degrees, float distance) {
  const float r = degrees * kDeg_To_Rad;
  return Vec3(std::sin(r) * distance, 0, std::cos(r) * distance);
}

std::string Name_Of(const Ref<Transform>& t) { return t ? t->gameObject().name : "none"; }

class Homing_Target_Test : public ::testing::Test {
 protected:
  // `guns` is set before `build` runs, and each call replaces it, so a test may load several
  // scenes in turn.
  void Load(float minLockAngle, std::function<void(Scene&)> build) {
    world.Load([&](Scene& scene) {
      Add_Mission_Objects(scene);
      auto& made = Add_Aircraft(scene, 2, Test_Bullet({.homing = true}));
      made.forHomingBullet = true;
      made.minLockAngle = minLockAngle;
      guns = made;
      build(scene);
    });
    world.Step(1);  // the enemies register
  }

  Test_World world;
  Ref<Player_Fire_Control_CS> guns;
};

TEST_F(Homing_Target_Test, The_Cone_Is_Min_Lock_Angle_And_There_Is_No_Range) {
  struct Case {
    float minLockAngle;
    const char* expected;
  };
  // The enemy stands 5 degrees off the nose, so 5.1 and 4.9 bracket the edge of the cone from both
  // sides.
  for (const Case c : {Case{20, "Far"}, Case{5.1f, "Far"}, Case{4.9f, "none"}}) {
    Load(c.minLockAngle, [](Scene& scene) { Add_Enemy(scene, "Far", Off_Nose(5, 5000), 0, 1); });
    EXPECT_EQ(Name_Of(guns->Get_Traget()), c.expected) << "cone " << c.minLockAngle;  // 5 km: past the lock's reach
  }
}

TEST_F(Homing_Target_Test, Every_Bullet_Of_A_Homing_Salvo_Gets_The_Target_Or_None) {
  Load(20, [](Scene& scene) { Add_Enemy(scene, "Enemy", Off_Nose(4, 500), 0, 1); });
  General_Settings_CS::IsFireButtonPressing = true;
  // One step with the trigger held fires one salvo, a bullet from each of the two fire points.
  world.Step(1);
  auto bullets = world.scene().Find_Objects_Of_Type<Player_Bullet_Control_Homing_CS>();
  ASSERT_EQ(bullets.size(), 2u);
  for (auto* b : bullets) EXPECT_EQ(Name_Of(b->Target_Transform()), "Enemy");

  guns->transform().Set_Rotation(Angle_Axis(180, Vec3(0, 1, 0)));  // turn away
  // The trigger is still held, so a second salvo leaves within these 60 steps, now with the enemy
  // behind the guns. The first two bullets still exist, which makes four; the checks below rely on
  // the search listing the newer pair last.
  world.Step(60);
  bullets = world.scene().Find_Objects_Of_Type<Player_Bullet_Control_Homing_CS>();
  ASSERT_EQ(bullets.size(), 4u);
  EXPECT_EQ(Name_Of(bullets[2]->Target_Transform()), "none");
  EXPECT_EQ(Name_Of(bullets[3]->Target_Transform()), "none");
}

}  // namespace
}  // namespace sortie::test
