/*
 * Checks the order of work inside one frame, how fixed steps and the clocks follow frame length
 * and time scale, and when a scene load takes effect. Components and services append a line to the
 * shared Recorded() list as the engine calls them, and a test clears that list just before the
 * stretch it compares. Services are stack objects handed to the engine by name, so a test that
 * adds one removes it before returning.
 */
#include <gtest/gtest.h>

#include "platform/routine/routine.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "support/hook_recorder.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

using Lines = std::vector<std::string>;

class Stepper final : public Frame_Service {
 public:
  void Fixed_Step(float) override { Recorded().push_back("Physics_Step"); }
  void Late_Simulate(float) override { Recorded().push_back("Particles"); }
};

class Looped : public Hook_Recorder {
 public:
  void Start() override {
    Hook_Recorder::Start();
    Start_Routine(Every_Frame());
  }
  // The wait comes before the note, so nothing is recorded in the pass that starts the routine,
  // only when a later frame resumes it.
  Routine Every_Frame() {
    while (true) {
      co_await Next_Frame{};
      Note("Routine");
    }
  }
};

TEST(Frame_Loop, RunsItsStepsInOrder) {
  Test_World world;
  Stepper stepper;
  Engine::Add_Service(stepper);
  world.Load([](Scene& s) { s.Create_Object("o").Add_Component<Looped>(); });
  // This first frame takes Start and the other once-only hooks out of the way. A frame of 0.02 s
  // is exactly one fixed step at 50 a second, so the compared frame holds one Fixed_Update and one
  // Physics_Step.
  world.Step(1, 0.02);
  Recorded().clear();
  world.Step(1, 0.02);
  EXPECT_EQ(Recorded(), (Lines{"Fixed_Update o", "Physics_Step", "Update o", "Routine o", "Particles", "Late_Update o"}));
  Engine::Remove_Service(stepper);
}

TEST(Frame_Loop, FixedStepsFollowScaledTime) {
  Test_World world;
  Stepper stepper;
  Engine::Add_Service(stepper);
  world.Load([](Scene&) {});
  // Counts the fixed steps of this call alone. The calls below share one world and one clock, so
  // the time scale set for one stays in force for the next.
  auto steps_in = [&](int frames, double dt) {
    Recorded().clear();
    world.Step(frames, dt);
    return std::count(Recorded().begin(), Recorded().end(), "Physics_Step");
  };
  EXPECT_EQ(steps_in(60, 1.0 / 60), 50) << "50 steps a second at any frame rate";
  // Ten frames of 0.1 s are again one second, now with five steps in each frame.
  EXPECT_EQ(steps_in(10, 0.1), 50);
  Time::Set_Time_Scale(0.5f);
  EXPECT_EQ(steps_in(60, 1.0 / 60), 25);
  Time::Set_Time_Scale(0);
  EXPECT_EQ(steps_in(60, 1.0 / 60), 0);
  Time::Set_Time_Scale(1);
  // The scale must be back at 1 first, or the stall would add no time. A third of a second holds
  // 16.67 steps of 0.02 s, and only the 16 whole ones run.
  EXPECT_EQ(steps_in(1, 5.0), 16) << "a long stall is capped at a third of a second";
  Engine::Remove_Service(stepper);
}

TEST(Frame_Loop, TimeAdvancesScaledAndUnscaled) {
  Test_World world;
  world.Load([](Scene&) {});
  world.Step(30, 1.0 / 60);
  Time::Set_Time_Scale(0);
  world.Step(30, 1.0 / 60);
  // Frames are counted even while time stands still: 30 at scale 1 and 30 at scale 0. The first
  // half adds 0.5 s to both clocks, the second adds 0.5 s to the unscaled one alone.
  EXPECT_EQ(Time::Frame_Count(), 60);
  EXPECT_NEAR(Time::Unscaled_Time(), 1.0, 1e-9);
  EXPECT_NEAR(Time::Scaled_Time(), 0.5, 1e-6);
  EXPECT_EQ(Time::Delta_Time(), 0.0f);
  EXPECT_FLOAT_EQ(Time::Unscaled_Delta_Time(), 1.0f / 60);
}

TEST(Scene_Loading, ByNameOrPositionAtTheEndOfTheFrame) {
  Test_World world;
  world.Add_Scene("First", [](Scene& s) { s.Create_Object("in_first").Add_Component<Hook_Recorder>(); });
  world.Add_Scene("Second", [](Scene& s) { s.Create_Object("in_second").Add_Component<Hook_Recorder>(); });
  Scene_Manager::Load_Scene_Now("First");
  EXPECT_EQ(Scene_Manager::Active_Scene_Index(), 0);
  const double noFixedStep = 0.005;  // keeps Fixed_Update out of the record
  world.Step(1, noFixedStep);
  Recorded().clear();

  // True means the load was accepted, not done. Positions follow the order of Add_Scene, so 1 is
  // "Second".
  EXPECT_TRUE(Scene_Manager::Load_Scene(1));
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "First") << "nothing changes before the end of the frame";
  world.Step(1, noFixedStep);
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Second");
  // The old scene gets its whole frame before it is torn down. The new one wakes in that same
  // frame, but has no Start or Update in it yet.
  EXPECT_EQ(Recorded(), (Lines{"Update in_first", "Late_Update in_first", "On_Disable in_first",
                               "On_Destroy in_first", "Awake in_second", "On_Enable in_second"}));
  EXPECT_TRUE(Scene_Manager::Load_Scene("First"));
  world.Step();
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "First");
  EXPECT_EQ(world.scene().Find("in_second"), nullptr);
}

class Load_Listener final : public Frame_Service {
 public:
  void Scene_Loaded() override { Recorded().push_back("Scene_Loaded"); }
};

// A service puts its cross-scene state back between the old scene's end and
// the new scene's waking, so the new objects see it and may change it.
TEST(Scene_Loading, ServicesHearOfEachLoadAfterTheOldSceneGoesAndBeforeTheNewWakes) {
  Test_World world;
  Load_Listener listener;
  Engine::Add_Service(listener);
  Recorded().clear();
  world.Add_Scene("First", [](Scene& s) { s.Create_Object("in_first").Add_Component<Hook_Recorder>(); });
  world.Add_Scene("Second", [](Scene& s) { s.Create_Object("in_second").Add_Component<Hook_Recorder>(); });
  Scene_Manager::Load_Scene_Now("First");
  // Load_Scene_Now needs no frame to run: the service and the waking objects are heard before it
  // returns.
  EXPECT_EQ(Recorded(), (Lines{"Scene_Loaded", "Awake in_first", "On_Enable in_first"}));
  world.Step(1, 0.005);
  Recorded().clear();
  Scene_Manager::Load_Scene("Second");
  world.Step(1, 0.005);
  EXPECT_EQ(Recorded(), (Lines{"Update in_first", "Late_Update in_first", "On_Disable in_first", "On_Destroy in_first",
                               "Scene_Loaded", "Awake in_second", "On_Enable in_second"}));
  Recorded().clear();
  world.Step(1, 0.005);
  EXPECT_EQ(std::count(Recorded().begin(), Recorded().end(), "Scene_Loaded"), 0) << "once a load, not once a frame";
  Engine::Remove_Service(listener);
}

TEST(Scene_Loading, UnknownScenesAreRefusedWithAnErrorLine) {
  Test_World world;
  world.Load([](Scene&) {}, "Only");
  world.Expect_Errors();
  EXPECT_FALSE(Scene_Manager::Load_Scene("Missing"));
  // 5 and -1 lie beyond either end of the scene list, so both bounds are tried.
  EXPECT_FALSE(Scene_Manager::Load_Scene(5));
  EXPECT_FALSE(Scene_Manager::Load_Scene(-1));
  // A refused load must leave nothing queued, which would show only once a frame has ended.
  world.Step();
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Only");
  EXPECT_EQ(world.Error_Lines().size(), 3u);
}

}  // namespace
}  // namespace sortie::test
