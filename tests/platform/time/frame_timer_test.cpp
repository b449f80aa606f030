// Frames a wait takes when its frame times are summed as the game sums them
// (float steps in a double total, over within a microsecond).
#include <gtest/gtest.h>

#include "platform/time/frame_timer.h"
#include "support/case_name.h"

namespace sortie {
namespace {

struct Wait_Case {
  const char* what;
  float dt;
  double length;
  int frames;
};

class Frame_Timer_Test : public testing::TestWithParam<Wait_Case> {};

TEST_P(Frame_Timer_Test, Ends_On_The_Frame_Exact_Arithmetic_Gives) {
  const Wait_Case c = GetParam();
  Frame_Timer timer;
  int frames = 0;
  while (!timer.Is_Over(c.length) && frames < 100000) {
    timer.Add(c.dt);
    ++frames;
  }
  EXPECT_EQ(frames, c.frames);

  timer.Restart();
  EXPECT_EQ(timer.Elapsed(), 0);
  EXPECT_EQ(timer.Is_Over(c.length), c.frames == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, Frame_Timer_Test,
    testing::Values(Wait_Case{"one second at 60 fps", 1.0f / 60, 1.0, 60},
                    Wait_Case{"one second at 64 fps", 1.0f / 64, 1.0, 64},
                    Wait_Case{"ten seconds at 60 fps", 1.0f / 60, 10.0, 600},
                    Wait_Case{"a tenth at the fixed step", 0.02f, 0.1, 5},
                    Wait_Case{"half a frame takes one frame", 1.0f / 60, 1.0 / 120, 1},
                    Wait_Case{"a second and a bit takes one more frame", 1.0f / 60, 1.0 + 1e-4, 61},
                    Wait_Case{"no wait is over at once", 1.0f / 60, 0.0, 0}),
    test::Case_Named_By<&Wait_Case::what>{});

// Code that keeps its own double sum (the routine scheduler, clips) reads
// the same rule.
TEST(Frame_Timer, The_Plain_Rule_Allows_A_Microsecond) {
  EXPECT_TRUE(Frame_Timer::Is_Over(1.0 - 0.9e-6, 1.0));
  EXPECT_FALSE(Frame_Timer::Is_Over(1.0 - 1.1e-6, 1.0));
  EXPECT_TRUE(Frame_Timer::Is_Over(2.0, 1.0));
}

}  // namespace
}  // namespace sortie
