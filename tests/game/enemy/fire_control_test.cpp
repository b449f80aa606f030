// When an enemy gun fires: bursts of fireTime and reloads of reloadTime in
// whole frames (2 s + 2 s = 240 frames at 1/60 s), only in range with both
// aims ready; the target is the player's aircraft and a wreck is dropped at
// once; the end of the sortie and the unit's destruction close the guns.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/core/game_controller.h"
#include "game/core/messages.h"
#include "game/enemy/cannon_vertical.h"
#include "game/enemy/fire_control.h"
#include "game/enemy/turret_horizontal.h"
#include "game/player/player_spawner.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "support/enemy_scene.h"
#include "support/test_world.h"

namespace sortie {
namespace {

// Both aims start on target and the scripts are wired both ways, so a test changes one condition
// and watches the emission switch. The handles are Refs, so a test can ask whether a component
// still exists after the unit is gone.
class NPC_Fire_Control_Test : public testing::Test {
 protected:
  // A gun at the origin aimed along +z, the player's aircraft `distance` ahead.
  void Build(float distance) {
    world.Load([&](Scene& s) {
      referee = test::Add_Referee(s);
      Game_Object& aircraft = s.Create_Object("Aircraft");
      aircraft.transform.Set_Position(Vec3(0, 1, distance));
      Player_Spawner_CS::Player_Transform = aircraft.transform;
      Game_Object& turret = s.Create_Object("Turret");
      Game_Object& barrel = s.Create_Object("Barrel", &turret.transform);
      // The barrel sits at height 1, the same height as the aircraft, and both lie on the z axis.
      // The gun therefore needs neither traverse nor elevation before it may fire.
      barrel.transform.Set_Local_Position(Vec3(0, 1, 0));
      auto& f = turret.Add_Component<NPC_Fire_Control_CS>();
      auto& t = turret.Add_Component<NPC_Turret_Horizontal_CS>();
      auto& c = barrel.Add_Component<NPC_Cannon_Vertical_CS>();
      t.fireControlScript = f;
      c.fireControlScript = f;
      f.turretScript = t;
      f.cannonScript = c;
      shells = barrel.Add_Component<Particle_System>();
      f.fireParticleSystems = {shells};
      fire = f;
      turretScript = t;
    });
  }
  // Frames in which the emission is open, over `frames` frames.
  std::vector<bool> Record(int frames) {
    // Entry i holds the state after the (i + 1)th frame of this call. The world is not reloaded,
    // so a recording continues from wherever the earlier steps left the gun.
    std::vector<bool> open;
    for (int i = 0; i < frames; ++i) {
      world.Step(1);
      open.push_back(shells->emission.enabled);
    }
    return open;
  }
  test::Test_World world;
  test::Referee referee;
  Ref<NPC_Fire_Control_CS> fire;
  Ref<NPC_Turret_Horizontal_CS> turretScript;
  Ref<Particle_System> shells;
};

TEST_F(NPC_Fire_Control_Test, Fires_Two_Seconds_In_Every_Four_In_Whole_Frames) {
  Build(100);
  // Three periods and ten frames leave room for a fourth start: if the first burst opens at index
  // 1, the others open at 241, 481 and 721, inside the 730 entries.
  const std::vector<bool> open = Record(3 * 240 + 10);
  std::vector<int> starts;
  int openFrames = 0;
  for (size_t i = 0; i < open.size(); ++i) {
    if (open[i] && (i == 0 || !open[i - 1])) starts.push_back(int(i));
    openFrames += open[i];
  }
  ASSERT_EQ(starts.size(), 4u);
  for (size_t k = 1; k < starts.size(); ++k) EXPECT_EQ(starts[k] - starts[k - 1], 240) << "the salvo period";
  // Checks the whole first period frame by frame: 120 open, then 120 closed. A burst with a gap in
  // it would pass the period check above but fail here.
  for (int i = starts[0]; i < starts[1]; ++i) EXPECT_EQ(open[size_t(i)], i < starts[0] + 120) << i;
  // The recording ends within ten frames of the fourth start, so a burst is under way and the gun
  // must not report itself loaded.
  EXPECT_FALSE(fire->Is_Loaded());
}

struct Condition_Case {
  const char* name;
  float distance;
  float openFireAngle;  // of the traverse
  bool fires;
};

// The base fixture is a plain testing::Test, so the parameter interface is mixed in here and Build
// and Record can be reused.
class Fire_Condition_Test : public NPC_Fire_Control_Test, public testing::WithParamInterface<Condition_Case> {};

TEST_P(Fire_Condition_Test, Fires_Only_In_Range_With_Both_Aims_Ready) {
  const Condition_Case& c = GetParam();
  Build(c.distance);
  turretScript->openFireAngle = c.openFireAngle;
  const std::vector<bool> open = Record(30);
  // Reading the last of 30 frames is enough, because a burst lasts 120 frames and one opened at
  // the start is still open here.
  EXPECT_EQ(open.back(), c.fires);
}

INSTANTIATE_TEST_SUITE_P(Enemy_Guns, Fire_Condition_Test,
                         testing::Values(Condition_Case{"in_range_and_aimed", 199, 10, true},
                                         Condition_Case{"at_exactly_visible_dist", 200, 10, false},
                                         Condition_Case{"traverse_never_ready", 100, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A gun told which layers block its view holds fire while something on one
// of them stands between; on any other layer, or for a gun told nothing
// (every gun of the design), the wall is no matter.
struct Sight_Case {
  const char* name;
  int wallLayer;
  int32_t sightBlockers;
  bool fires;
};

class Fire_Sight_Test : public NPC_Fire_Control_Test, public testing::WithParamInterface<Sight_Case> {};

TEST_P(Fire_Sight_Test, Holds_Fire_While_A_Blocking_Layer_Stands_Between) {
  const Sight_Case& c = GetParam();
  Build(100);
  Game_Object& wall = world.scene().Create_Object("Wall");
  wall.layer = c.wallLayer;
  wall.transform.Set_Position(Vec3(0, 1, 50));
  wall.Add_Component<Box_Collider>().size = Vec3(20, 20, 2);
  fire->sightBlockers = c.sightBlockers;
  const std::vector<bool> open = Record(30);
  EXPECT_EQ(std::count(open.begin(), open.end(), true) > 0, c.fires);
}

INSTANTIATE_TEST_SUITE_P(Enemy_Guns, Fire_Sight_Test,
                         testing::Values(Sight_Case{"blocked", 0, 1 << 0, false},
                                         Sight_Case{"wall_on_another_layer", 5, 1 << 0, true},
                                         Sight_Case{"gun_that_sees_through_all", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NPC_Fire_Control_Test, Drops_A_Wreck_At_Once_And_Takes_The_Next_Aircraft) {
  Build(100);
  world.Step(10);
  ASSERT_TRUE(fire->Target_Transform);
  // Player_Transform goes on pointing at this object until the next aircraft replaces it, so the
  // gun has to tell a wreck by its tag and must not pick it up again in the 30 frames below.
  Player_Spawner_CS::Player_Transform->gameObject().tag = "Finish";
  referee.score->Is_Finished = true;  // the continue window opens with the loss
  world.Step(1);
  EXPECT_FALSE(fire->Target_Transform) << "no wreck kept through the continue window";
  EXPECT_FALSE(shells->emission.enabled) << "the burst under way closes with the sortie";
  world.Step(30);
  EXPECT_FALSE(fire->Target_Transform);

  referee.score->Is_Finished = false;
  Game_Object& next = world.scene().Create_Object("Next_Aircraft");
  next.transform.Set_Position(Vec3(0, 1, 100));
  Player_Spawner_CS::Player_Transform = next.transform;
  world.Step(1);
  EXPECT_TRUE(fire->Target_Transform == &next.transform);
}

TEST_F(NPC_Fire_Control_Test, Holds_Its_Fire_While_The_Sortie_Is_Finished) {
  Build(100);
  referee.score->Is_Finished = true;
  // 300 frames are longer than a full 240-frame period, so a gun that ignored the flag would show
  // a burst somewhere in the recording.
  const std::vector<bool> open = Record(300);
  EXPECT_EQ(std::count(open.begin(), open.end(), true), 0);
}

TEST_F(NPC_Fire_Control_Test, Closes_At_Once_When_The_Unit_Is_Destroyed) {
  Build(100);
  world.Step(10);
  ASSERT_TRUE(shells->emission.enabled);
  Broadcast_Destroyed_Linkage(fire->gameObject());
  // No frame is stepped between the broadcast and this check: the emission must close inside the
  // broadcast itself, while the component's removal is checked one frame later.
  EXPECT_FALSE(shells->emission.enabled);
  world.Step(1);
  EXPECT_FALSE(fire);
}

TEST_F(NPC_Fire_Control_Test, A_Paused_Burst_Runs_On_After_The_Pause) {
  Build(100);
  world.Step(61);  // a second into the burst
  Game_Controller_CS::Instance->Pause(true);
  // 200 frames are more than the burst has left, so a timer that ran on through the pause would
  // have closed the emission by now.
  world.Step(200);
  EXPECT_TRUE(shells->emission.enabled);
  Game_Controller_CS::Instance->Pause(false);
  // Ten frames more than the 60 that remain, which catches a burst that runs too long. The reload
  // takes 120 frames, so the next burst cannot add to the count.
  const std::vector<bool> open = Record(70);
  EXPECT_EQ(std::count(open.begin(), open.end(), true), 60 - 1 + 1) << "the rest of the burst, frame for frame";
}

}  // namespace
}  // namespace sortie
