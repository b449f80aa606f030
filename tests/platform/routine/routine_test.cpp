/*
 * Starts coroutines on behaviours, steps the world by whole frames and checks in which frame each
 * one resumes, or that it no longer does. Timed supplies the routines and writes the frame count
 * into resumedAt after each wait; Ender runs a chosen action from inside a scheduler step.
 * Starting a routine runs its body up to the first wait, so startedAt is already set when
 * Start_Routine returns. The later tests end routines in various ways and use Running_Count to see
 * that the scheduler has let go of them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/routine/routine.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Runs one routine chosen by the test and notes the frame at which it resumed.
class Timed : public Behaviour {
 public:
  // Routines on the same Timed share this list, so its size counts the resumptions of them
  // together.
  std::vector<int64_t> resumedAt;
  int64_t startedAt = -1;

  Routine Wait_Scaled(double t) {
    startedAt = Time::Frame_Count();
    co_await Wait_Seconds{t};
    resumedAt.push_back(Time::Frame_Count());
  }
  Routine Wait_Real(double t) {
    startedAt = Time::Frame_Count();
    co_await Wait_Seconds_Realtime{t};
    resumedAt.push_back(Time::Frame_Count());
  }
  Routine Every_Frame(int n) {
    for (int i = 0; i < n; ++i) {
      co_await Next_Frame{};
      resumedAt.push_back(Time::Frame_Count());
    }
  }
  // The routine keeps the pointer and reads through it at each check, so the flag must outlive the
  // wait.
  Routine Until(const bool* flag) {
    co_await Wait_Until{[flag] { return *flag; }};
    resumedAt.push_back(Time::Frame_Count());
  }
  // Has no end of its own, so if resumedAt stops growing, something else has stopped the routine.
  Routine Forever() {
    while (true) {
      co_await Next_Frame{};
      resumedAt.push_back(Time::Frame_Count());
    }
  }
};

// Ends, one frame in, the routines of another behaviour in the way the test chooses.
class Ender : public Behaviour {
 public:
  // Must be set before the frame in which the routine resumes, as calling an empty std::function
  // throws.
  std::function<void()> end;
  Routine After_A_Frame() {
    co_await Next_Frame{};
    end();
  }
};

class Routines : public ::testing::Test {
 protected:
  // Loads a scene anew on each call, so a test that loops over cases starts each one with empty
  // records.
  Timed& Make() {
    world.Load([this](Scene& s) { timed = &s.Create_Object("timed").Add_Component<Timed>(); });
    return *timed;
  }
  Test_World world;
  Timed* timed = nullptr;
};

TEST_F(Routines, AWaitEndsInTheFirstFrameWhoseAccumulatedTimeReachesIt) {
  struct Case {
    double wait, dt;
    int frames;  // frames after the one the wait began in
  };
  // With a wait of 0.1 and steps of 0.03, three frames add up to 0.09 and the fourth to 0.12,
  // hence 4. A wait of 0 still takes one frame. The waits that are whole multiples of dt must not
  // slip a frame because the sum of the steps is rounded.
  const Case cases[] = {{1.0, 1.0 / 60, 60}, {0.5, 1.0 / 60, 30}, {0.02, 0.02, 1},
                        {0.1, 0.03, 4},      {0.0, 1.0 / 60, 1},  {2.0, 0.1, 20}};
  for (const Case& c : cases) {
    Timed& t = Make();
    world.Step(1, c.dt);
    t.Start_Routine(t.Wait_Scaled(c.wait));
    const int64_t began = t.startedAt;
    // The two spare frames let a late resumption show up as a wrong frame number, and they bound
    // the loop if the routine never resumes.
    for (int i = 0; i < c.frames + 2 && t.resumedAt.empty(); ++i) world.Step(1, c.dt);
    ASSERT_EQ(t.resumedAt.size(), 1u) << "wait " << c.wait << " at dt " << c.dt;
    EXPECT_EQ(t.resumedAt[0] - began, c.frames) << "wait " << c.wait << " at dt " << c.dt;
  }
}

TEST_F(Routines, ScaledWaitsStandStillAtTimeScaleZeroWhileRealtimeWaitsGoOn) {
  Timed& scaled = Make();
  Timed& real = world.scene().Create_Object("real").Add_Component<Timed>();
  scaled.Start_Routine(scaled.Wait_Scaled(0.5));
  real.Start_Routine(real.Wait_Real(0.5));
  Time::Set_Time_Scale(0);
  // These 120 frames last two seconds of real time, four times the realtime wait, while scaled
  // time does not move.
  world.Step(120);
  EXPECT_TRUE(scaled.resumedAt.empty());
  ASSERT_EQ(real.resumedAt.size(), 1u);
  // Half a second at 60 frames a second, counted from frame 0, where the routine started.
  EXPECT_EQ(real.resumedAt[0], 30);
  Time::Set_Time_Scale(1);
  // The scaled wait still has its full 0.5 seconds to go, which takes 30 frames.
  world.Step(30);
  EXPECT_EQ(scaled.resumedAt.size(), 1u);
}

TEST_F(Routines, TheBodyRunsAtOnceAndNextFrameResumesOncePerFrame) {
  Timed& t = Make();
  world.Step();
  t.Start_Routine(t.Every_Frame(3));
  EXPECT_EQ(t.startedAt, -1) << "Every_Frame notes nothing before its first wait";
  world.Step(5);
  // The routine starts in frame 1, so its three waits end in frames 2, 3 and 4. The two steps
  // after that find nothing to resume.
  EXPECT_EQ(t.resumedAt, (std::vector<int64_t>{2, 3, 4}));
  EXPECT_EQ(Routine_Scheduler::Running_Count(), 0u) << "a finished routine is dropped";
}

TEST_F(Routines, WaitUntilChecksItsConditionEveryLaterFrame) {
  Timed& t = Make();
  bool ready = false;
  t.Start_Routine(t.Until(&ready));
  world.Step(3);
  EXPECT_TRUE(t.resumedAt.empty());
  ready = true;
  world.Step();
  // The condition is false in frames 1 to 3. The flag changes between steps, and the check in
  // frame 4 is the first to see it.
  EXPECT_EQ(t.resumedAt, (std::vector<int64_t>{4}));
}

TEST_F(Routines, EndWithTheirObjectButNotWhenOnlyTheBehaviourIsDisabled) {
  Timed& t = Make();
  Routine_Handle handle = t.Start_Routine(t.Forever());
  world.Step(2);
  t.Set_Enabled(false);
  world.Step(2);
  // Two resumptions came while the behaviour was enabled and two while it was disabled.
  EXPECT_EQ(t.resumedAt.size(), 4u) << "disabling alone does not stop a routine";
  t.gameObject().Set_Active(false);
  // The handle reports the end right after the deactivation, before another step has run.
  EXPECT_FALSE(handle.Is_Running());
  t.gameObject().Set_Active(true);
  world.Step(2);
  EXPECT_EQ(t.resumedAt.size(), 4u) << "a deactivated object's routines are over for good";

  Routine_Handle second = t.Start_Routine(t.Forever());
  world.scene().Destroy(t.gameObject());
  world.Step(2);
  EXPECT_FALSE(second.Is_Running());
  EXPECT_EQ(Routine_Scheduler::Running_Count(), 0u);
}

TEST_F(Routines, StopEndsOneRoutineAndStartingOnAnInactiveObjectIsRefused) {
  Timed& t = Make();
  Routine_Handle a = t.Start_Routine(t.Forever());
  Routine_Handle b = t.Start_Routine(t.Every_Frame(100));
  t.Stop_Routine(a);
  EXPECT_FALSE(a.Is_Running());
  EXPECT_TRUE(b.Is_Running());
  world.Step(3);
  // Both routines write to the same list, so three steps would have given six entries if the
  // stopped one had gone on.
  EXPECT_EQ(t.resumedAt.size(), 3u) << "only the routine still running resumed";

  t.gameObject().Set_Active(false);
  world.Expect_Errors();
  // A refused start still returns a handle, one that is not running, and the error goes to the
  // log.
  EXPECT_FALSE(t.Start_Routine(t.Forever()).Is_Running());
  EXPECT_TRUE(world.Log_Contains("could not be started"));
}

// The routine ended here is resumed before the one that ends it, so its end
// falls after the step has passed it; it must still be dropped at the next
// step, long before its wait would be over, and never resume.
TEST_F(Routines, ARoutineEndedByALaterRoutineOfTheSameStepIsDroppedAtTheNext) {
  struct Case {
    const char* how;
    std::function<void(Timed&)> end;
  };
  const Case cases[] = {
      {"object deactivated", [](Timed& t) { t.gameObject().Set_Active(false); }},
      {"parent deactivated", [](Timed& t) { t.transform().Parent()->gameObject().Set_Active(false); }},
      {"object destroyed", [](Timed& t) { t.gameObject().scene().Destroy(t.gameObject()); }},
      {"behaviour destroyed", [](Timed& t) { t.gameObject().scene().Destroy(t); }},
      {"all its routines stopped", [](Timed& t) { t.Stop_All_Routines(); }},
  };
  for (const Case& c : cases) {
    Timed* waiting = nullptr;
    Ender* ender = nullptr;
    world.Load([&](Scene& s) {
      Game_Object& parent = s.Create_Object("parent");
      // The object is a child so that the case which deactivates its parent can reach it.
      waiting = &s.Create_Object("waiting", &parent.transform).Add_Component<Timed>();
      ender = &s.Create_Object("ender").Add_Component<Ender>();
    });
    // Two of the cases destroy the behaviour, after which the plain pointer must not be used. The
    // Ref tells whether the object still exists before its records are read.
    Ref<Timed> waitingRef(waiting);
    // This start has to come before the ender's, since the test depends on the waiting routine
    // being passed first in each step.
    waiting->Start_Routine(waiting->Wait_Scaled(0.1));
    ender->end = [&] { c.end(*waiting); };
    ender->Start_Routine(ender->After_A_Frame());
    // The first step resumes the ender, which ends the other routine; the second has to drop it.
    // The wait of 0.1 seconds would take six frames, so it cannot have run out by then.
    world.Step(2);
    EXPECT_EQ(Routine_Scheduler::Running_Count(), 0u) << c.how;
    // Ten more frames go well past the six of the wait, so a routine that had survived would have
    // resumed by now.
    world.Step(10);
    if (waitingRef) {
      EXPECT_TRUE(waitingRef->resumedAt.empty()) << c.how;
    }
  }
}

}  // namespace
}  // namespace sortie::test
