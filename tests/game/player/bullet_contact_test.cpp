// What a bullet does at its first contact and at the end of its life.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/general_settings.h"
#include "game/enemy/damage_control_base.h"
#include "game/mission/score_manager.h"
#include "game/player/bullet_control_base.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/gun_scene.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Keeps every hit it is given, to show which kind's Set_Damage a bullet reaches.
class Damage_Recorder_CS : public NPC_Damage_Control_Base_CS {
 public:
  struct Hit {
    float distance, damage;
  };
  std::vector<Hit> hits;
  void Set_Damage(float bulletFlyingDist, float damageValue) override {
    hits.push_back({bulletFlyingDist, damageValue});
    NPC_Damage_Control_Base_CS::Set_Damage(bulletFlyingDist, damageValue);
  }
};

Game_Object& Add_Ball(Scene& scene, const char* name, Vec3 position, float radius, int layer = 0) {
  Game_Object& ball = scene.Create_Object(name);
  ball.transform.Set_Position(position);
  ball.layer = layer;
  ball.Add_Component<Sphere_Collider>().radius = radius;
  return ball;
}

class Bullet_Contact_Test : public ::testing::Test {
 protected:
  // One bullet at the origin flying along +z at what `build` puts ahead.
  void Load(std::function<void(Scene&)> build, Bullet_Settings settings = {}) {
    world.Load([&](Scene& scene) {
      Add_Mission_Objects(scene);
      build(scene);
      bullet = scene.Instantiate(Test_Bullet(settings)).Get_Component<Player_Bullet_Control_Base_CS>();
    });
  }
  Score_Manager_CS& Score() { return *Score_Manager_CS::Instance; }
  int Effects(const char* name) { return Count_Objects_Named(world.scene(), name); }

  Test_World world;
  Ref<Player_Bullet_Control_Base_CS> bullet;
};

struct Struck_Case {
  const char* what;
  std::function<void(Scene&)> build;  // something 30 m ahead
  const char* effect;
};

class Struck_Object_Test : public Bullet_Contact_Test, public ::testing::WithParamInterface<Struck_Case> {};

TEST_P(Struck_Object_Test, The_Impact_Effect_Depends_On_What_Was_Struck) {
  Load(GetParam().build);
  world.Step(30);
  for (const char* name : {kHit_Target, kHit_Water, kHit_Non_Target})
    EXPECT_EQ(Effects(name), name == GetParam().effect ? 1 : 0) << GetParam().what << ": " << name;
  Game_Object* effect = world.scene().Find(GetParam().effect);
  ASSERT_NE(effect, nullptr);
  // At the contact point, on the near side of what was struck.
  EXPECT_NEAR(effect->transform.Position().z, 27.0f, 0.3f);
  EXPECT_EQ(effect->transform.Parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Bullets, Struck_Object_Test,
    ::testing::Values(
        Struck_Case{"an enemy",
                    [](Scene& s) { Add_Ball(s, "Enemy", {0, 0, 30}, 3).Add_Component<NPC_Damage_Control_Base_CS>(); },
                    kHit_Target},
        Struck_Case{"the sea", [](Scene& s) { Add_Ball(s, "Sea", {0, 0, 30}, 3, 4); }, kHit_Water},
        Struck_Case{"a rock", [](Scene& s) { Add_Ball(s, "Rock", {0, 0, 30}, 3, 0); }, kHit_Non_Target},
        Struck_Case{"an enemy on the water layer",
                    [](Scene& s) {
                      Add_Ball(s, "Boat", {0, 0, 30}, 3, 4).Add_Component<NPC_Damage_Control_Base_CS>();
                    },
                    kHit_Target},
        Struck_Case{"a part of an enemy",
                    [](Scene& s) {
                      Game_Object& unit = s.Create_Object("Unit");
                      unit.Add_Component<NPC_Damage_Control_Base_CS>();
                      Game_Object& part = Add_Ball(s, "Part", {0, 0, 30}, 3);
                      part.transform.Set_Parent(&unit.transform);
                    },
                    kHit_Target},
        // The struck object is the body's: its layer counts, not the collider's.
        Struck_Case{"a collider on the water layer under a body that is not",
                    [](Scene& s) {
                      Game_Object& hull = s.Create_Object("Hull");
                      hull.Add_Component<Rigidbody>().isKinematic = true;
                      Add_Ball(s, "Keel", {0, 0, 30}, 3, 4).transform.Set_Parent(&hull.transform);
                    },
                    kHit_Non_Target},
        Struck_Case{"an enemy whose damage control is already removed",
                    [](Scene& s) {
                      auto& damage = Add_Ball(s, "Wreck", {0, 0, 30}, 3).Add_Component<NPC_Damage_Control_Base_CS>();
                      s.Destroy(damage);
                    },
                    kHit_Non_Target}),
    test::Case_Named_By<&Struck_Case::what>{});

TEST_F(Bullet_Contact_Test, A_Hit_Reaches_The_Kinds_Own_Set_Damage_With_The_Straight_Distance_Flown) {
  Load([](Scene& s) { Add_Ball(s, "Enemy", {0, 0, 60}, 1).Add_Component<Damage_Recorder_CS>(); });
  world.Step(30);
  auto* enemy = world.scene().Find("Enemy")->Get_Component<Damage_Recorder_CS>();
  ASSERT_EQ(enemy->hits.size(), 1u);
  EXPECT_NEAR(enemy->hits[0].distance, 60.0f - 1.0f - 0.2f, 0.1f);
  EXPECT_EQ(enemy->hits[0].damage, 10.0f);
  EXPECT_EQ(enemy->hitPoint, 90.0f);
}

TEST_F(Bullet_Contact_Test, A_Bullet_Touching_Two_Enemies_In_One_Step_Damages_One) {
  // Two overlapping enemies either side of the line, met at the same moment.
  Load([](Scene& s) {
    Add_Ball(s, "Left", {-1.5f, 0, 30}, 3).Add_Component<Damage_Recorder_CS>();
    Add_Ball(s, "Right", {1.5f, 0, 30}, 3).Add_Component<Damage_Recorder_CS>();
  });
  world.Step(60);
  size_t hits = 0;
  for (auto* enemy : world.scene().Find_Objects_Of_Type<Damage_Recorder_CS>()) hits += enemy->hits.size();
  EXPECT_EQ(hits, 1u);
  EXPECT_EQ(Effects(kHit_Target), 1);
  EXPECT_EQ(Score().Current_Score_Data().hitCount, 1);
}

TEST_F(Bullet_Contact_Test, The_Body_Leaves_At_The_Contact_And_The_Object_Lingers_Until_Its_Lifetime) {
  Load([](Scene& s) { Add_Ball(s, "Rock", {0, 0, 30}, 3); });
  world.Step(30);
  ASSERT_TRUE(bullet);
  EXPECT_TRUE(bullet->Is_Dead());
  EXPECT_FALSE(bullet->thisRigidbody);
  EXPECT_FALSE(bullet->thisCollider);
  const Vec3 restingAt = bullet->transform().Position();
  world.Step(60);
  EXPECT_EQ(bullet->transform().Position(), restingAt);
}

TEST_F(Bullet_Contact_Test, After_The_Sortie_Has_Ended_A_Hit_Still_Shows_But_Deals_No_Damage) {
  Load([](Scene& s) { Add_Ball(s, "Enemy", {0, 0, 30}, 3).Add_Component<Damage_Recorder_CS>(); });
  Score().Is_Finished = true;
  world.Step(30);
  EXPECT_TRUE(world.scene().Find("Enemy")->Get_Component<Damage_Recorder_CS>()->hits.empty());
  EXPECT_EQ(Effects(kHit_Target), 1);
  EXPECT_EQ(Score().Current_Score_Data().hitCount, 0);
}

// The physics step of the frame after a salvo comes before the bullets'
// launch step, so a bullet fired into an enemy at point-blank range strikes
// before it is launched.
TEST_F(Bullet_Contact_Test, A_Point_Blank_Hit_Is_Measured_From_The_Muzzle_And_Keeps_The_Salvos_Birth_Frame) {
  world.Load([](Scene& s) {
    Add_Mission_Objects(s);
    Add_Aircraft(s, 1, Test_Bullet(), Vec3(500, 0, 500));  // its gun 1 m ahead, inside the enemy
    Add_Ball(s, "Enemy", {500, 0, 503}, 3).Add_Component<Damage_Recorder_CS>();
  });
  General_Settings_CS::IsFireButtonPressing = true;
  world.Step(1);
  General_Settings_CS::IsFireButtonPressing = false;
  world.Step(1);
  const auto& hits = world.scene().Find("Enemy")->Get_Component<Damage_Recorder_CS>()->hits;
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_LT(hits[0].distance, 0.5f);
  const auto bullets = world.scene().Find_Objects_Of_Type<Player_Bullet_Control_Base_CS>();
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_EQ(bullets[0]->Born_Frame(), 2);
  EXPECT_EQ(Score().Hit_Bullet_List(), std::vector<int>{2});
  // Its end of life clears the entry its hit made.
  world.Advance_Seconds(3.1);
  EXPECT_TRUE(Score().Hit_Bullet_List().empty());
}

struct Lifetime_Case {
  const char* what;
  bool homing;
  bool strikes;
};

class Bullet_Lifetime_Test : public Bullet_Contact_Test, public ::testing::WithParamInterface<Lifetime_Case> {};

// The salvo's entry in the hit list is what Bullet_Destroyed clears: it must
// go at the lifetime, not at the contact and not when the object goes.
TEST_P(Bullet_Lifetime_Test, Bullet_Destroyed_Comes_At_The_Lifetime_In_Every_Case) {
  const Lifetime_Case& c = GetParam();
  Load(
      [&](Scene& s) {
        if (c.strikes) Add_Ball(s, "Enemy", {0, 0, 30}, 3).Add_Component<NPC_Damage_Control_Base_CS>();
      },
      {.homing = c.homing});
  world.Step(1);  // launched in the first frame
  const int born = bullet->Born_Frame();
  if (!c.strikes) Score().Bullet_Hit(born);  // stands for a hit by another bullet of its salvo
  world.Advance_Seconds(2.95);
  ASSERT_TRUE(bullet) << c.what;
  EXPECT_EQ(Score().Hit_Bullet_List(), std::vector<int>{born}) << c.what;
  EXPECT_EQ(bullet->Is_Dead(), c.strikes);

  world.Advance_Seconds(0.1);
  EXPECT_TRUE(Score().Hit_Bullet_List().empty()) << c.what;
  // Once only: a hit by a salvo mate from now on must stay open to the end.
  Score().Bullet_Hit(born);
  if (!c.homing) {
    EXPECT_FALSE(bullet) << "a plain bullet goes at its lifetime";
  } else {
    // A homing bullet is spent at its lifetime and goes 2 s later.
    ASSERT_TRUE(bullet);
    EXPECT_TRUE(bullet->Is_Dead()) << "a spent homing bullet can no longer hit";
    EXPECT_FALSE(bullet->thisRigidbody);
    EXPECT_FALSE(bullet->thisCollider);
    world.Advance_Seconds(1.9);
    EXPECT_TRUE(bullet);
    world.Advance_Seconds(0.1);
    EXPECT_FALSE(bullet);
  }
  world.Advance_Seconds(1);
  EXPECT_EQ(Score().Hit_Bullet_List(), std::vector<int>{born}) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Bullets, Bullet_Lifetime_Test,
                         ::testing::Values(Lifetime_Case{"plain, struck", false, true},
                                           Lifetime_Case{"plain, missed", false, false},
                                           Lifetime_Case{"homing, struck", true, true},
                                           Lifetime_Case{"homing, missed", true, false}),
                         test::Case_Named_By<&Lifetime_Case::what>{});

}  // namespace
}  // namespace sortie::test
