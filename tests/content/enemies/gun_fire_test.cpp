// The guns of the first mission as authored: a player who circles low over
// an island is shot down within a minute and a half (not within seconds), one
// who flies the straight course past both islands comes through.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/mission_01.h"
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

class Mission_01_Guns_Test : public testing::Test {
 protected:
  void SetUp() override {
    world.Load(content::Build_Mission_01, "Mission_01");
    world.Step(1);
  }
  Transform& Aircraft() { return *Player_Spawner_CS::Player_Transform; }
  bool Lost() { return Aircraft().gameObject().Compare_Tag("Finish"); }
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
  world.Advance_Seconds(90);
  EXPECT_FALSE(Lost());
}

}  // namespace
}  // namespace sortie
