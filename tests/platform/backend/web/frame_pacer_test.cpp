// Which of the browser's animation frames run a game frame: a display's
// rate, the game's asked-for rate and vertical sync, over one second.
#include <gtest/gtest.h>

#include "platform/backend/web/web_page.h"
#include "support/case_name.h"

namespace sortie::test {
namespace {

struct Pacing_Case {
  const char* name;
  double displayHz;  // animation frames a second
  int vsync, targetRate;
  int gameFrames;    // in the first second
  double jitterMs = 0;  // animation frames alternately early and late by this
};

class Frame_Pacing : public ::testing::TestWithParam<Pacing_Case> {};

TEST_P(Frame_Pacing, Runs_The_Frames_A_Player_Would_Count) {
  const Pacing_Case& c = GetParam();
  web::Frame_Pacer pacer;
  pacer.vsync = c.vsync;
  pacer.targetRate = c.targetRate;
  int ran = 0;
  const int ticks = int(c.displayHz + 0.5);
  for (int i = 0; i < ticks; ++i) {
    const double now = 1000.0 + 1000.0 * i / c.displayHz + (i % 2 ? c.jitterMs : -c.jitterMs);
    ran += pacer.Should_Run(now) ? 1 : 0;
  }
  EXPECT_EQ(ran, c.gameFrames);
}

INSTANTIATE_TEST_SUITE_P(Cases, Frame_Pacing,
                         ::testing::Values(Pacing_Case{"60 Hz, asked 60", 60, 0, 60, 60},
                                           Pacing_Case{"60 Hz, asked 60, frames jitter", 60, 0, 60, 60, 0.4},
                                           Pacing_Case{"60 Hz, asked 30", 60, 0, 30, 30},
                                           Pacing_Case{"120 Hz, asked 60", 120, 0, 60, 60},
                                           Pacing_Case{"144 Hz, asked 60", 144, 0, 60, 60},
                                           Pacing_Case{"unthrottled 400 a second, asked 60", 400, 0, 60, 60},
                                           Pacing_Case{"45 Hz, asked 60: every frame", 45, 0, 60, 45},
                                           Pacing_Case{"120 Hz, no rate asked", 120, 0, -1, 120},
                                           Pacing_Case{"120 Hz, vertical sync every 2nd", 120, 2, 60, 60}),
                         Case_Named_By<&Pacing_Case::name>{});

// A loop that fell behind (a hidden tab, a long frame) goes on at its rate
// rather than running a burst of frames to catch up.
TEST(Frame_Pacing_After_A_Stall, Does_Not_Catch_Up) {
  web::Frame_Pacer pacer;
  pacer.targetRate = 60;
  EXPECT_TRUE(pacer.Should_Run(0));
  EXPECT_TRUE(pacer.Should_Run(500));  // half a second late
  EXPECT_FALSE(pacer.Should_Run(504));
  EXPECT_FALSE(pacer.Should_Run(510));
  EXPECT_TRUE(pacer.Should_Run(516.7));
}

}  // namespace
}  // namespace sortie::test
