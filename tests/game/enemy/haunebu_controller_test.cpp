// The saucer's random ride: its first pick in frame 1, the picks'
// ranges and share of stops, the waits counted in whole frames, and the
// stop on its path once destroyed.
#include "game/enemy/haunebu_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/core/messages.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_path.h"
#include "platform/time/time.h"
#include "support/enemy_scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Written into the follower after each frame: a frame that picks overwrites it.
constexpr float kUntouched = -1;

class Flyer_Test : public ::testing::Test {
 protected:
  void Load(Vec2 speedRange, Vec2 intervalRange) {
    world.Load([&](Scene& s) {
      Spline_Path& path = Add_Path(s, "Flyer_Path", Vec3(0, 200, 0));
      Game_Object& flyer = s.Create_Object("Flyer");
      follower = &flyer.Add_Component<Spline_Follower>();
      follower->path = path;
      follower->speed = kUntouched;
      controller = &flyer.Add_Component<Haunebu_Controller_CS>();
      controller->speedRange = speedRange;
      controller->intervalRange = intervalRange;
    });
  }
  // Steps one frame; the speed picked in it, or kUntouched.
  float Step_Pick() {
    follower->speed = kUntouched;
    world.Step();
    const float picked = follower->speed;
    follower->speed = picked == kUntouched ? 0.0f : picked;  // the path moves only forward
    return picked;
  }

  Test_World world;
  Spline_Follower* follower = nullptr;
  Haunebu_Controller_CS* controller = nullptr;
};

TEST_F(Flyer_Test, Picks_In_Frame_1_And_Then_After_Each_Wait_Counted_In_Whole_Frames) {
  Load(Vec2(50, 200), Vec2(1, 1));
  EXPECT_FALSE(controller->Is_Waiting());
  std::vector<int> pickFrames;
  for (int frame = 1; frame <= 200; ++frame) {
    if (Step_Pick() != kUntouched) pickFrames.push_back(frame);
    EXPECT_TRUE(controller->Is_Waiting()) << "a pick starts the next wait at once";
  }
  EXPECT_EQ(pickFrames, (std::vector<int>{1, 61, 121, 181})) << "1 s is 60 frames at 1/60 s";
}

// One pick in five stops the flyer; the others spread over the whole speed
// range, and every wait lies within its range.
TEST_F(Flyer_Test, Draws_Stay_In_Their_Ranges_And_A_Fifth_Are_Stops) {
  Load(Vec2(50, 200), Vec2(1.0f / 60, 1.0f / 60));  // a pick every frame
  int stops = 0, picks = 0;
  float low = 1e9f, high = -1e9f;
  for (int frame = 0; frame < 6000; ++frame) {
    const float speed = Step_Pick();
    ASSERT_NE(speed, kUntouched) << "frame " << frame;
    ++picks;
    if (speed == 0) {
      ++stops;
      continue;
    }
    ASSERT_GE(speed, 50);
    ASSERT_LE(speed, 200);
    low = std::min(low, speed);
    high = std::max(high, speed);
  }
  EXPECT_NEAR(double(stops) / picks, 0.2, 0.02);
  EXPECT_LT(low, 50.5f);
  EXPECT_GT(high, 199.5f);

  Load(Vec2(50, 200), Vec2(1, 5));
  int last = 0;
  for (int frame = 1; frame <= 6000; ++frame) {
    if (Step_Pick() == kUntouched) continue;
    ASSERT_GE(controller->Wait_Length(), 1.0);
    ASSERT_LE(controller->Wait_Length(), 5.0);
    if (last) {
      EXPECT_GE(frame - last, 60);
      EXPECT_LE(frame - last, 301);
    }
    last = frame;
  }
}

// Paused (time scale 0) the wait stands still.
TEST_F(Flyer_Test, Waits_Stand_Still_While_Paused) {
  Load(Vec2(50, 200), Vec2(1, 1));
  Step_Pick();
  Time::Set_Time_Scale(0);
  for (int i = 0; i < 120; ++i) ASSERT_EQ(Step_Pick(), kUntouched);
  Time::Set_Time_Scale(1);
  int frames = 1;
  while (Step_Pick() == kUntouched) ++frames;
  EXPECT_EQ(frames, 60);
}

// Destroyed, the flyer stops where it is: its follower sits on the flyer
// itself, so dropping off a parent would not stop it.
TEST_F(Flyer_Test, A_Destroyed_Flyer_Stops_On_Its_Path) {
  Load(Vec2(50, 200), Vec2(1, 1));
  world.Step();
  follower->speed = 100;  // under way, whatever the first pick was
  const Vec3 before = controller->transform().Position();
  world.Step(10);
  ASSERT_NE(controller->transform().Position(), before);
  Game_Object& flyer = controller->gameObject();
  Broadcast_Destroyed_Linkage(flyer);
  world.Step();
  EXPECT_FALSE(flyer.Get_Component<Haunebu_Controller_CS>());
  const Vec3 wreck = flyer.transform.Position();
  world.Step(120);
  EXPECT_EQ(flyer.transform.Position(), wreck);
}

}  // namespace
}  // namespace sortie::test
