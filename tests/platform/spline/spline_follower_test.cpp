/*
 * Moves a follower along straight paths for a counted number of frames and checks both its
 * distance along the path and its place in the world. The fixture builds a scene with two path
 * objects and one follower; the tests change the follower's public fields between steps, as game
 * code would. At 10 units per second 60 default frames cover 10 units, and most expected values
 * come from that. Wrapping, stopping, pausing, switching paths and losing a path are each tried in
 * turn.
 */
#include "platform/spline/spline_follower.h"

#include <gtest/gtest.h>

#include "platform/math/rotation.h"
#include "platform/spline/spline_path.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

void Expect_Near(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Two straight 100 m paths side by side along +z, and a follower on the first
// at 10 units per second.
class Follower : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      Game_Object& a = s.Create_Object("Path_A");
      first = &a.Add_Component<Spline_Path>();
      first->Set_Points({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}, false);
      Game_Object& b = s.Create_Object("Path_B");
      // Points are given relative to the path object, so this shift puts the second path at x = 50
      // and a position's x tells which path is being followed.
      b.transform.Set_Position(Vec3(50, 0, 0));
      second = &b.Add_Component<Spline_Path>();
      second->Set_Points({{0, 0, 0}, {0, 0, 100}}, false);
      follower = &s.Create_Object("Flyer").Add_Component<Spline_Follower>();
      follower->path = first;
      follower->speed = 10;
    });
  }
  // Reads the object's real place, so the tests can check it apart from the distance held in
  // follower->position.
  Vec3 Where() const { return follower->transform().Position(); }

  Test_World world;
  // The scene owns these three objects. SetUp fills the pointers in, and they hold only while
  // their objects exist.
  Spline_Path* first = nullptr;
  Spline_Path* second = nullptr;
  Spline_Follower* follower = nullptr;
};

TEST_F(Follower, MovesAtItsSpeedFacingAlongThePath) {
  world.Step(60);
  EXPECT_NEAR(follower->position, 10.0f, 1e-3f);
  Expect_Near(Where(), Vec3(0, 0, 10), 1e-3f);
  Expect_Near(follower->transform().Forward(), Vec3(0, 0, 1), 1e-4f);
}

TEST_F(Follower, SpeedZeroHoldsItAndTheOldSpeedCarriesOnFromThere) {
  world.Step(30);
  follower->speed = 0;
  // The 30 frames before this covered 5 units; these 120 must add nothing, and the last 30 bring
  // it to 10.
  world.Step(120);
  EXPECT_NEAR(follower->position, 5.0f, 1e-3f);
  Expect_Near(Where(), Vec3(0, 0, 5), 1e-3f);
  follower->speed = 10;
  world.Step(30);
  Expect_Near(Where(), Vec3(0, 0, 10), 1e-3f);
}

TEST_F(Follower, ANewPathAndPositionZeroStartsItOverOnThatPath) {
  world.Step(90);
  follower->path = second;
  // After 90 frames the distance stands at 15, so it is set back together with the path to begin
  // at the new path's start.
  follower->position = 0;
  world.Step(1);
  Expect_Near(Where(), Vec3(50, 0, 10.0f / 60), 1e-3f);
  world.Step(59);
  Expect_Near(Where(), Vec3(50, 0, 10), 1e-3f);
}

TEST_F(Follower, AtTheEndItWrapsOrStopsAsAuthored) {
  struct Case {
    Spline_End_Mode mode;
    float expected;  // after 12 s at 10/s on a 100 m path
    bool atEnd;
  };
  // Both cases run on the same follower, so the distance is reset for each. The run covers 120
  // units: Loop leaves 120 - 100 = 20, Stop holds at 100.
  for (const Case c : {Case{Spline_End_Mode::Loop, 20, false}, Case{Spline_End_Mode::Stop, 100, true}}) {
    follower->endMode = c.mode;
    follower->position = 0;
    world.Step(12 * 60);
    EXPECT_NEAR(follower->position, c.expected, 1e-2f);
    EXPECT_NEAR(Where().z, c.expected, 1e-2f);
    EXPECT_EQ(follower->Is_At_End(), c.atEnd);
  }
}

TEST_F(Follower, RunningBackwardsWrapsOrStopsAtTheStart) {
  follower->speed = -10;
  follower->position = 5;
  follower->endMode = Spline_End_Mode::Loop;
  world.Step(60);
  // From 5, ten units backwards gives -5, which wraps to 100 - 5 = 95.
  EXPECT_NEAR(follower->position, 95.0f, 1e-2f);
  follower->endMode = Spline_End_Mode::Stop;
  follower->position = 5;
  world.Step(60);
  EXPECT_NEAR(follower->position, 0.0f, 1e-6f);
  // When running backwards, the start of the path counts as its end.
  EXPECT_TRUE(follower->Is_At_End());
}

TEST_F(Follower, FollowsThePathObjectWhereverItIsPlaced) {
  Transform& path = first->transform();
  path.Set_Position(Vec3(0, 20, 0));
  path.Set_Rotation(Euler(0, 90, 0));  // the path now runs along +x
  world.Step(60);
  // Ten units along the turned path lead to x = 10, and the path object's own height of 20 is
  // added.
  Expect_Near(Where(), Vec3(10, 20, 0), 1e-3f);
  Expect_Near(follower->transform().Forward(), Vec3(1, 0, 0), 1e-4f);
}

TEST_F(Follower, TimeScaleZeroHoldsIt) {
  world.Step(30);
  Time::Set_Time_Scale(0);
  // A second of frames at scale zero adds no distance, so the follower moves by scaled time. The
  // 30 frames on either side make up the 10 units.
  world.Step(60);
  Expect_Near(Where(), Vec3(0, 0, 5), 1e-3f);
  Time::Set_Time_Scale(1);
  world.Step(30);
  Expect_Near(Where(), Vec3(0, 0, 10), 1e-3f);
}

TEST_F(Follower, WithoutAPathItSaysSoOnceAndWaits) {
  world.Expect_Errors();
  follower->path = nullptr;
  world.Step(30);
  // Thirty frames without a path leave a single line, not one per frame.
  ASSERT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_TRUE(world.Log_Contains("Spline_Follower on 'Flyer' has no path"));
  follower->path = first;
  follower->position = 0;
  world.Step(60);
  Expect_Near(Where(), Vec3(0, 0, 10), 1e-3f);
}

TEST_F(Follower, APathThatIsDestroyedLeavesItWhereItWas) {
  world.Expect_Errors();
  world.Step(60);
  world.scene().Destroy(first->gameObject());
  world.Step(30);
  // The follower still moves in the first frame after Destroy, adding 10/60 to its 10 units, and
  // then stays there for the other 29.
  Expect_Near(Where(), Vec3(0, 0, 10.0f + 10.0f / 60), 1e-3f);
  EXPECT_TRUE(world.Log_Contains("has no path"));
}

}  // namespace
}  // namespace sortie::test
