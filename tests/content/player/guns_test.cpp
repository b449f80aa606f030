// The aircraft's guns as authored: fire points, bullets, effects and layers.
#include "content/player/guns.h"
#include "content/player/player_aircraft.h"
#include "content/scenes/flight_training.h"

#include <gtest/gtest.h>

#include "game/core/layers.h"
#include "game/core/general_settings.h"
#include "game/player/bullet_control_homing.h"
#include "game/player/fire_control.h"
#include "platform/math/rotation.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/trail_renderer.h"
#include "support/gun_scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

class Guns_Content_Test : public ::testing::TestWithParam<bool> {
 protected:
  // An aircraft whose own collider wraps its guns, and an enemy 150 m ahead.
  void Load(bool homing) {
    world.Load([&](Scene& scene) {
      Add_Mission_Objects(scene);
      Game_Object& aircraft = scene.Create_Object("Aircraft");
      aircraft.layer = layers::kPlayer;
      aircraft.Add_Component<Rigidbody>().isKinematic = true;
      aircraft.Add_Component<Sphere_Collider>().radius = 4;
      guns = content::Add_Guns(aircraft, homing);
      Add_Enemy(scene, "Enemy", Vec3(0, 0, 150), 1, 6);
    });
  }
  std::vector<Player_Bullet_Control_Base_CS*> Bullets() {
    return world.scene().Find_Objects_Of_Type<Player_Bullet_Control_Base_CS>();
  }

  Test_World world;
  Ref<Player_Fire_Control_CS> guns;
};

TEST_P(Guns_Content_Test, A_Salvo_Leaves_The_Aircraft_And_Strikes_The_Enemy_Ahead) {
  const bool homing = GetParam();
  Load(homing);
  EXPECT_EQ(guns->forHomingBullet, homing);
  ASSERT_EQ(guns->firePointTranforms.size(), 2u);
  General_Settings_CS::IsFireButtonPressing = true;
  world.Step(1);
  General_Settings_CS::IsFireButtonPressing = false;
  ASSERT_EQ(Bullets().size(), 2u);
  for (auto* bullet : Bullets()) {
    EXPECT_EQ(bullet->gameObject().layer, layers::kPlayer_Bullet);
    EXPECT_EQ(dynamic_cast<Player_Bullet_Control_Homing_CS*>(bullet) != nullptr, homing);
    EXPECT_TRUE(bullet->thisRigidbody);
    EXPECT_TRUE(bullet->thisCollider);
    EXPECT_NE(bullet->gameObject().Get_Component<Trail_Renderer>(), nullptr);
  }
  // Three physics steps: out of the aircraft's own collider, still flying.
  world.Step(4);
  for (auto* bullet : Bullets()) {
    EXPECT_FALSE(bullet->Is_Dead());
    EXPECT_GT(bullet->transform().Position().z, 10.0f);
  }
  world.Step(40);
  EXPECT_EQ(Count_Objects_Named(world.scene(), "Bullet_Hit_Target"), 2);
  EXPECT_EQ(world.scene().Find("Enemy")->Get_Component<NPC_Damage_Control_Base_CS>()->hitPoint, 80.0f);
  // The effects and, at their lifetime, the bullets clear themselves away.
  world.Advance_Seconds(homing ? 5.5 : 3.5);
  EXPECT_EQ(Count_Objects_Named(world.scene(), "Bullet_Hit_Target"), 0);
  EXPECT_TRUE(Bullets().empty());
}

INSTANTIATE_TEST_SUITE_P(Guns, Guns_Content_Test, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "homing" : "plain"; });

TEST(Guns_Content, Bullets_Striking_The_Sea_Splash) {
  Test_World world;
  world.Load([](Scene& scene) {
    Add_Mission_Objects(scene);
    Game_Object& aircraft = scene.Create_Object("Aircraft");
    aircraft.transform.Set_Position_And_Rotation(Vec3(0, 50, 0), Euler(90, 0, 0));
    content::Add_Guns(aircraft, false);
    Game_Object& sea = scene.Create_Object("Sea");
    sea.layer = 4;
    sea.transform.Set_Position(Vec3(0, -10, 0));
    sea.Add_Component<Sphere_Collider>().radius = 10;
  });
  General_Settings_CS::IsFireButtonPressing = true;
  world.Step(20);
  EXPECT_EQ(Count_Objects_Named(world.scene(), "Bullet_Hit_Water"), 2);
}

// The matrix belongs to physics: a template that set pairs would leave them
// to whichever scene built last. The aircraft sets none, and a scene loads
// with the game's matrix whatever the scene before changed.
TEST(Guns_Content, The_Aircraft_Leaves_The_Collision_Matrix_To_Physics) {
  Test_World world;
  world.Load([](Scene& scene) {
    Physics::Ignore_Layer_Collision(layers::kPlayer_Bullet, layers::kPlayer, false);
    Physics::Ignore_Layer_Collision(layers::kPlayer_Bullet, layers::kPlayer_Bullet, false);
    scene.Instantiate(content::Build_Player_Aircraft);
    scene.Instantiate(content::Build_Player_Aircraft_Homing);
  });
  EXPECT_FALSE(Physics::Get_Ignore_Layer_Collision(layers::kPlayer_Bullet, layers::kPlayer));
  EXPECT_FALSE(Physics::Get_Ignore_Layer_Collision(layers::kPlayer_Bullet, layers::kPlayer_Bullet));

  Physics::Ignore_Layer_Collision(0, 1);  // what some scene before may leave behind
  world.Load(content::Build_Flight_Training, "Flight_Training");
  EXPECT_FALSE(Physics::Get_Ignore_Layer_Collision(0, 1));
  EXPECT_TRUE(Physics::Get_Ignore_Layer_Collision(layers::kPlayer_Bullet, layers::kPlayer));
  EXPECT_TRUE(Physics::Get_Ignore_Layer_Collision(layers::kPlayer_Bullet, layers::kPlayer_Bullet));
}

}  // namespace
}  // namespace sortie::test
