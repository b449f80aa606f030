// The enemy fighter's pilot: whom it chases and how it turns, speeds up and
// banks, the fighters' floor, letting go of a destroyed aircraft, flying
// home once the sortie is over, and stopping when destroyed or paused.
#include "game/enemy/fighter_control.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/game_controller.h"
#include "game/core/messages.h"
#include "game/player/player_spawner.h"
#include "platform/math/numeric.h"
#include "platform/math/rotation.h"
#include "support/case_name.h"
#include "support/enemy_scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

float Heading(const Transform& t) {
  const Vec3 f = t.Forward();
  return std::atan2(f.x, f.z) * kRad_To_Deg;
}

Vec3 Level_Direction(float heading) {
  return Vec3(std::sin(heading / kRad_To_Deg), 0, std::cos(heading / kRad_To_Deg));
}

struct Fighter_Setup {
  Vec3 fighterAt{0, 200, 0};
  float fighterHeading = 0;
  Vec3 playerAt{0, 200, 300};
  Vec2 speedRange{30, 55};
  float rotationSpeed = 0.3f;
  float minimumAltitude = 70;
};

class Fighter_Test : public ::testing::Test {
 protected:
  void Load(const Fighter_Setup& o) {
    world.Load([&](Scene& s) {
      referee = Add_Referee(s);
      s.Find("Game_Controller")->Get_Component<Game_Controller_CS>()->Fighter_Minimum_Altitude = o.minimumAltitude;
      player = &s.Create_Object("Player_Aircraft").transform;
      player->Set_Position(o.playerAt);
      Player_Spawner_CS::Player_Transform = *player;
      // Fighters hang under a spawner that stands still.
      Game_Object& spawner = s.Create_Object("Spawner");
      spawner.transform.Set_Position(o.fighterAt);
      Game_Object& f = s.Create_Object("Fighter", &spawner.transform);
      f.transform.Set_Position_And_Rotation(o.fighterAt, Euler(0, o.fighterHeading, 0));
      model = &s.Create_Object("Model", &f.transform).transform;
      pilot = &f.Add_Component<NPC_Fighter_Control_CS>();
      pilot->speedRange = o.speedRange;
      pilot->rotationSpeed = o.rotationSpeed;
      pilot->rootTransform = *model;
      fighter = &f.transform;
    });
  }
  // The first frame only takes the player as the target.
  void Acquire() {
    const Vec3 before = fighter->Position();
    world.Step();
    ASSERT_EQ(pilot->Target(), Ref<Transform>(*player));
    EXPECT_EQ(fighter->Position(), before) << "taking a target is the whole frame";
  }

  Test_World world;
  Referee referee;
  Transform* player = nullptr;
  Transform* fighter = nullptr;
  Transform* model = nullptr;
  NPC_Fighter_Control_CS* pilot = nullptr;
};

// A fighter that neither moves nor turns holds its heading error, so its
// model settles on the bank that error asks for: the full 60 degrees from
// 45 degrees off, into the turn (right side down for a target on the right).
struct Bank_Case {
  const char* what;
  float bearing;  // of the target, degrees right of the fighter's heading
  float bank;     // the model's settled roll; positive raises the right side
};

class Fighter_Bank_Test : public Fighter_Test, public ::testing::WithParamInterface<Bank_Case> {};

TEST_P(Fighter_Bank_Test, Banks_Into_The_Turn_In_Proportion_Up_To_45_Degrees) {
  const Bank_Case& c = GetParam();
  Fighter_Setup o;
  o.fighterHeading = 30;
  o.playerAt = Vec3(0, 200, 0) + 400.0f * Level_Direction(30 + c.bearing);
  o.speedRange = Vec2(0, 0);
  o.rotationSpeed = 0;
  Load(o);
  Acquire();
  world.Step();
  if (c.bank != 0) {
    EXPECT_EQ(Sign(pilot->Model_Roll()), Sign(c.bank)) << "the first step already leans the right way";
  }
  world.Advance_Seconds(6);
  EXPECT_NEAR(pilot->Model_Roll(), c.bank, 0.05f);
  EXPECT_NEAR(Heading(*fighter), 30, 1e-3f) << "only the model banks";
  const Vec3 local = model->Local_Euler_Angles();
  EXPECT_NEAR(Signed_Angle(local.x), 0, 1e-3f);
  EXPECT_NEAR(Signed_Angle(local.y), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Bearings, Fighter_Bank_Test,
                         ::testing::Values(Bank_Case{"dead ahead", 0, 0}, Bank_Case{"10 right", 10, -13.3333f},
                                           Bank_Case{"22.5 right", 22.5f, -30}, Bank_Case{"22.5 left", -22.5f, 30},
                                           Bank_Case{"45 right", 45, -60}, Bank_Case{"90 left", -90, 60},
                                           Bank_Case{"150 right", 150, -60}, Bank_Case{"120 left", -120, 60}),
                         Case_Named_By<&Bank_Case::what>{});

// The turn always takes the shorter way to the target, whatever the heading:
// the heading error shrinks every frame and never flips side. Look rotations
// change sign round some headings (-120 among them); a blend without the
// short-way rule turned the fighter the long way there.
struct Turn_Case {
  const char* what;
  float heading, bearing;
};

class Fighter_Turn_Test : public Fighter_Test, public ::testing::WithParamInterface<Turn_Case> {};

TEST_P(Fighter_Turn_Test, Turns_The_Short_Way) {
  const Turn_Case& c = GetParam();
  Fighter_Setup o;
  o.fighterHeading = c.heading;
  o.playerAt = Vec3(0, 200, 0) + 500.0f * Level_Direction(c.heading + c.bearing);
  o.speedRange = Vec2(0, 0);  // it turns on the spot, so the bearing holds still
  o.rotationSpeed = 1.5f;
  Load(o);
  Acquire();
  const float wanted = c.heading + c.bearing;
  float error = Delta_Angle(Heading(*fighter), wanted);
  for (int frame = 0; frame < 120; ++frame) {
    world.Step();
    const float now = Delta_Angle(Heading(*fighter), wanted);
    ASSERT_LE(std::fabs(now), std::fabs(error) + 1e-4f) << "frame " << frame;
    if (std::fabs(now) > 1e-3f) {
      ASSERT_EQ(Sign(now), Sign(c.bearing)) << "frame " << frame;
    }
    error = now;
  }
  EXPECT_LT(std::fabs(error), std::fabs(c.bearing) * 0.2f) << "most of the turn is done after 2 s";
}

INSTANTIATE_TEST_SUITE_P(Headings, Fighter_Turn_Test,
                         ::testing::Values(Turn_Case{"north, 60 right", 0, 60}, Turn_Case{"north, 60 left", 0, -60},
                                           Turn_Case{"east, 100 right", 90, 100},
                                           Turn_Case{"across -120 from the right", -100, -40},
                                           Turn_Case{"across -120 from the left", -140, 40},
                                           Turn_Case{"across south", 170, 30}, Turn_Case{"across south back", -170, -30},
                                           Turn_Case{"nearly about", -120, 175}),
                         Case_Named_By<&Turn_Case::what>{});

// The wanted speed grows with the distance to the target up to 100 m; the
// fighter eases toward it at 20 m/s per second, from standstill.
TEST_F(Fighter_Test, Speed_Grows_With_Distance_And_Eases_At_20_Per_Second) {
  const struct {
    float distance, speed;
  } cases[] = {{0, 30}, {50, 42.5f}, {100, 55}, {400, 55}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    Fighter_Setup o;
    o.playerAt = Vec3(0, 200, c.distance);
    Load(o);
    Acquire();
    int frames = 0;
    // The target keeps its distance straight ahead, so the fighter flies straight.
    for (; frames < 240; ++frames) {
      player->Set_Position(fighter->Position() + fighter->Forward() * c.distance);
      world.Step();
      if (frames == 29) {
        EXPECT_NEAR(pilot->Current_Speed(), 10, 1e-3f) << "20 m/s gained in each second";
      }
    }
    EXPECT_NEAR(pilot->Current_Speed(), c.speed, 1e-3f);
    EXPECT_NEAR(Heading(*fighter), 0, 1e-3f);
  }
}

// Aiming is at the target's track but never below the fighters' floor. A
// rotation speed of 60 a second (a blend factor of 1 a frame) points the
// fighter straight at its aim point every frame, so the aim can be read off.
TEST_F(Fighter_Test, Aims_At_The_Target_Or_Above_It_At_The_Floor) {
  const struct {
    float floor, targetY, aimY;
  } cases[] = {{70, 20, 70}, {70, 70, 70}, {70, 150, 150}, {100, 40, 100}, {70, -5, 70}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.targetY);
    Fighter_Setup o;
    o.fighterAt = Vec3(0, 200, 0);
    o.playerAt = Vec3(120, c.targetY, 600);
    o.rotationSpeed = 60;
    o.minimumAltitude = c.floor;
    Load(o);
    Acquire();
    for (int i = 0; i < 30; ++i) {
      const Vec3 from = fighter->Position();
      world.Step();
      const Vec3 aim(120, c.aimY, 600);
      EXPECT_NEAR(glm::dot(fighter->Forward(), glm::normalize(aim - from)), 1, 1e-5f);
    }
  }
}

// A destroyed aircraft (tag "Finish") is let go at once; that frame and the
// frame a new aircraft is taken the fighter holds still, and in between,
// with no live aircraft, it heads home.
TEST_F(Fighter_Test, Lets_Go_Of_A_Destroyed_Aircraft_And_Takes_The_Next) {
  Load({});
  Acquire();
  world.Step(60);
  player->gameObject().tag = "Finish";
  Vec3 before = fighter->Position();
  world.Step();
  EXPECT_FALSE(pilot->Target());
  EXPECT_EQ(fighter->Position(), before);
  world.Step();
  EXPECT_FALSE(pilot->Target()) << "a wreck is not taken again";
  EXPECT_NE(fighter->Position(), before) << "with no one to chase it flies home";

  Transform& next = world.scene().Create_Object("Next_Aircraft").transform;
  next.Set_Position(Vec3(0, 300, 900));
  Player_Spawner_CS::Player_Transform = next;
  before = fighter->Position();
  world.Step();
  EXPECT_EQ(pilot->Target(), Ref<Transform>(next));
  EXPECT_EQ(fighter->Position(), before);
}

// Once the sortie is finished the fighter turns for its starting point and
// flies there at its slowest cruise speed; it keeps flying round it.
TEST_F(Fighter_Test, Flies_Home_While_The_Sortie_Is_Finished) {
  Fighter_Setup o;
  o.playerAt = Vec3(0, 200, 3000);
  o.rotationSpeed = 0.8f;
  Load(o);
  const Vec3 home = fighter->Position();
  Acquire();
  world.Advance_Seconds(10);
  const float away = glm::distance(fighter->Position(), home);
  ASSERT_GT(away, 300);
  referee.score->Is_Finished = true;
  world.Advance_Seconds(8);
  EXPECT_NEAR(pilot->Current_Speed(), 30, 1e-3f);
  EXPECT_LT(glm::distance(fighter->Position(), home), away - 150) << "on its way back";
  EXPECT_GT(glm::dot(fighter->Forward(), glm::normalize(home - fighter->Position())), 0.9f);
  world.Advance_Seconds(30);
  EXPECT_LT(glm::distance(fighter->Position(), home), 200) << "it circles its home point";
  EXPECT_NEAR(pilot->Current_Speed(), 30, 1e-3f) << "and never stops";
  EXPECT_EQ(pilot->Target(), Ref<Transform>(*player)) << "nothing chased, nothing dropped";
}

// Inside 60 m of the player the fighter stops turning in and holds its
// heading; it turns in again only once 250 m away. The fighter turns on the
// spot here (no speed), so the distances are the ones set.
struct Break_Away_Case {
  const char* what;
  float first, then;  // metres to the player, 60 degrees right of the nose
  bool breakingAway;  // after the second distance
};

class Fighter_Break_Away_Test : public Fighter_Test, public ::testing::WithParamInterface<Break_Away_Case> {};

TEST_P(Fighter_Break_Away_Test, Holds_Its_Heading_From_60_m_Until_250_m) {
  const Break_Away_Case& c = GetParam();
  Fighter_Setup o;
  o.playerAt = Vec3(0, 200, 0) + c.first * Level_Direction(60);
  o.speedRange = Vec2(0, 0);
  o.rotationSpeed = 1.5f;
  Load(o);
  Acquire();
  world.Step();
  const float held = Heading(*fighter);
  player->Set_Position(Vec3(0, 200, 0) + c.then * Level_Direction(60));
  world.Step(30);
  EXPECT_EQ(pilot->Is_Breaking_Away(), c.breakingAway);
  if (c.breakingAway) {
    EXPECT_NEAR(Heading(*fighter), held, 1e-3f) << "the heading is held";
  } else {
    EXPECT_GT(Heading(*fighter), held + 20) << "it turns toward the player";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Distances, Fighter_Break_Away_Test,
    ::testing::Values(Break_Away_Case{"far off", 300, 300, false}, Break_Away_Case{"just outside 60", 61, 61, false},
                      Break_Away_Case{"inside 60", 50, 50, true}, Break_Away_Case{"on top of it", 0.5f, 0.5f, true},
                      Break_Away_Case{"closing in from outside", 300, 50, true},
                      Break_Away_Case{"broken away, opening out to 249", 50, 249, true},
                      Break_Away_Case{"broken away, out at 251", 50, 251, false}),
    Case_Named_By<&Break_Away_Case::what>{});

// A pass at a player coming the other way: the fighter flies past without
// turning into it, opens out to 250 m and comes round for the next pass.
TEST_F(Fighter_Test, Sweeps_Past_A_Head_On_Player_And_Comes_Round_Again) {
  Fighter_Setup o;
  o.playerAt = Vec3(20, 200, 400);
  o.speedRange = Vec2(50, 50);
  o.rotationSpeed = 0.5f;
  Load(o);
  Acquire();
  float closest = 1e9f;
  bool brokeAway = false;
  bool rejoined = false;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    player->Set_Position(player->Position() + Vec3(0, 0, -40.0f / 60.0f));  // toward the fighter
    world.Step();
    const float separation = glm::distance(fighter->Position(), player->Position());
    closest = std::min(closest, separation);
    if (pilot->Is_Breaking_Away()) {
      brokeAway = true;
      ASSERT_LT(separation, 250) << "frame " << frame;
    } else if (brokeAway) {
      rejoined = true;
      EXPECT_GE(separation, 250);
      break;
    }
  }
  EXPECT_TRUE(brokeAway);
  EXPECT_TRUE(rejoined) << "it turns back to chase";
  EXPECT_GT(closest, 5) << "it passed the player, not through it";
}

// Paused it freezes (whatever the time scale); destroyed, the pilot goes and
// the fighter stops flying.
TEST_F(Fighter_Test, Freezes_When_Paused_And_Goes_When_Destroyed) {
  Load({});
  Acquire();
  world.Step(30);
  Game_Controller_CS::Pause_Event.Invoke(true);
  Vec3 before = fighter->Position();
  world.Step(30);
  EXPECT_EQ(fighter->Position(), before);
  Game_Controller_CS::Pause_Event.Invoke(false);
  world.Step();
  EXPECT_NE(fighter->Position(), before);

  Broadcast_Destroyed_Linkage(fighter->gameObject());
  world.Step();
  EXPECT_FALSE(fighter->gameObject().Get_Component<NPC_Fighter_Control_CS>());
  before = fighter->Position();
  world.Step(30);
  EXPECT_EQ(fighter->Position(), before);
}

}  // namespace
}  // namespace sortie::test
