// The guns of the first mission as authored: a player who circles low over
// an island is shot down within a minute and a half (not within seconds), one
// who flies the straight course past both islands comes through the flak;
// left alone on that course, the fighters catch up and shoot it down, and
// none of them rams it.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/mission_list.h"
#include "game/enemy/fighter_control.h"
#include "game/enemy/fire_control.h"
#include "game/player/damage_control.h"
#include "game/player/flying_control.h"
#include "game/player/player_spawner.h"
#include "platform/object/game_object.h"
#include "support/test_world.h"

namespace sortie {
namespace {

// Flies the aircraft round a circle at the trainer's speed, nose along the turn.
class Circle_Course_CS : public Behaviour {
 public:
  Vec3 centre{0};
  float radius = 250;
  float speed = 45;
  float angle = 0;

 protected:
  void Update() override {
    angle += speed / radius * Time_Step();
    const Vec3 at = centre + Vec3(std::sin(angle), 0, std::cos(angle)) * radius;
    transform().Set_Position(at);
    transform().Set_Euler_Angles(Vec3(0, angle * 57.29578f + 90, 0));
  }
  static float Time_Step() { return 1.0f / 60.0f; }
};

// Keeps the aircraft's hit points as they stand after every hit of the frame
// (contacts, shells), before a destroyed aircraft's damage control goes.
class Hit_Point_Probe_CS : public Behaviour {
 public:
  Ref<Player_Damage_Control_CS> damage;  // still readable in the frame it goes
  float hitPoint = 0;

 protected:
  void Late_Update() override {
    if (damage) hitPoint = damage->hitPoint;
  }
};

class Mission_01_Guns_Test : public testing::Test {
 protected:
  void SetUp() override {
    world.Load(content::Campaign_Mission_Builder("Mission_01"), "Mission_01");
    world.Step(1);
  }
  Transform& Aircraft() { return *Player_Spawner_CS::Player_Transform; }
  bool Lost() { return Aircraft().gameObject().Compare_Tag("Finish"); }
  // Holds the fighters' guns, so only the flak shoots.
  void Hold_Fighters_Fire() {
    for (NPC_Fire_Control_CS* guns : world.scene().Find_Objects_Of_Type<NPC_Fire_Control_CS>())
      if (guns->gameObject().Get_Component_In_Parent<NPC_Fighter_Control_CS>()) guns->Set_Enabled(false);
  }
  test::Test_World world;
};

TEST_F(Mission_01_Guns_Test, A_Player_Circling_Low_Over_The_Guns_Is_Shot_Down) {
  Aircraft().gameObject().Get_Component<Player_Flying_Control_CS>()->Set_Enabled(false);
  auto& course = Aircraft().gameObject().Add_Component<Circle_Course_CS>();
  course.centre = Vec3(-420, 150, 900);
  float lostAt = -1;
  for (int second = 1; second <= 90 && lostAt < 0; ++second) {
    world.Advance_Seconds(1);
    if (Lost()) lostAt = float(second);
  }
  EXPECT_GT(lostAt, 0) << "the aircraft outlasts 90 s of circling over the guns";
  EXPECT_GT(lostAt, 15) << "shot down before a player could see it coming";
}

TEST_F(Mission_01_Guns_Test, A_Player_Flying_Straight_Past_The_Islands_Comes_Through) {
  for (int frame = 0; frame < 90 * 60; ++frame) {
    Hold_Fighters_Fire();
    world.Step();
  }
  EXPECT_FALSE(Lost());
}

TEST_F(Mission_01_Guns_Test, Left_Alone_On_The_Course_The_Fighters_Shoot_It_Down_And_Never_Ram_It) {
  auto& probe = Aircraft().gameObject().Add_Component<Hit_Point_Probe_CS>();
  probe.damage = Aircraft().gameObject().Get_Component<Player_Damage_Control_CS>();
  for (int frame = 0; frame < 120 * 60 && !Lost(); ++frame) world.Step();
  ASSERT_TRUE(Lost()) << "two minutes of straight flight with fighters behind";
  EXPECT_LE(probe.hitPoint, 0) << "lost with hit points left: something rammed it";
}

}  // namespace
}  // namespace sortie
