#include "platform/particles/particle_emitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace sortie {
namespace {

class Emitter : public ::testing::Test {
 protected:
  // Runs `frames` updates of dt; returns the particles due in each.
  std::vector<int> Run(int frames, float dt = 1.0f / 60) {
    std::vector<int> perFrame;
    for (int i = 0; i < frames; ++i) {
      births.clear();
      emitter.Advance(main, emission, dt, births);
      perFrame.push_back(int(births.size()));
    }
    return perFrame;
  }
  static int Sum(const std::vector<int>& v) {
    int s = 0;
    for (int n : v) s += n;
    return s;
  }

  Particle_Main_Settings main;
  Particle_Emission_Settings emission;
  Particle_Emitter emitter;
  std::vector<float> births;
};

TEST_F(Emitter, RateOverTimeGivesThatManyPerSecondEvenlySpread) {
  struct Case {
    float rate;
    float dt;
    int frames;
    int expected;
  };
  const Case cases[] = {{10, 1.0f / 60, 60, 10}, {600, 1.0f / 60, 60, 600}, {45, 0.1f, 20, 90}, {1, 0.25f, 12, 3}};
  for (const Case& c : cases) {
    emitter.Restart();
    emission.rateOverTime = c.rate;
    EXPECT_EQ(Sum(Run(c.frames, c.dt)), c.expected) << c.rate << "/s at dt " << c.dt;
  }
  // 600 a second at 60 frames a second: ten per update, a tenth of it apart.
  emitter.Restart();
  emission.rateOverTime = 600;
  Run(3);
  std::sort(births.begin(), births.end());
  ASSERT_EQ(births.size(), 10u);
  for (size_t i = 0; i < births.size(); ++i) EXPECT_NEAR(births[i], (i + 1) * 0.1f, 1e-3f);
}

TEST_F(Emitter, BurstsFireOncePerCycle) {
  emission.rateOverTime = 0;
  emission.bursts = {{0.0f, 5}, {0.5f, 3}};
  main.duration = 1;
  main.looping = true;
  const float dt = 1.0f / 64;  // exact in binary, so the moments fall on known updates
  const std::vector<int> perFrame = Run(160, dt);
  EXPECT_EQ(perFrame[0], 5);
  EXPECT_EQ(perFrame[32], 3);
  EXPECT_EQ(perFrame[64], 5);
  EXPECT_EQ(Sum(perFrame), 5 + 3 + 5 + 3 + 5);  // cycles start at 0, 1 and 2 s
  main.looping = false;
  emitter.Restart();
  EXPECT_EQ(Sum(Run(160, dt)), 8);
  EXPECT_TRUE(emitter.Has_Finished());
}

TEST_F(Emitter, NonLoopingStopsEmittingAtItsDuration) {
  main.looping = false;
  main.duration = 0.5f;
  emission.rateOverTime = 100;
  EXPECT_EQ(Sum(Run(120)), 50);
  EXPECT_TRUE(emitter.Has_Finished());
}

TEST_F(Emitter, TheSwitchStopsRateAndBurstsAndReopensOnAFreshInterval) {
  emission.rateOverTime = 10;
  emission.bursts = {{0.0f, 4}};
  main.duration = 1;
  const float dt = 1.0f / 64;
  emission.enabled = false;
  EXPECT_EQ(Sum(Run(96, dt)), 0);
  emission.enabled = true;
  // Half a cycle and one update: the next cycle's burst, and 10/s from a fresh start.
  EXPECT_EQ(Sum(Run(33, dt)), 4 + 5);
}

TEST_F(Emitter, NoTimeNoParticles) {
  emission.rateOverTime = 1000;
  emission.bursts = {{0.0f, 10}};
  EXPECT_EQ(Sum(Run(10, 0.0f)), 0);
  EXPECT_EQ(Run(1)[0], 10 + 16);
}

TEST_F(Emitter, AZeroDurationStillAdvances) {
  main.duration = 0;
  emission.rateOverTime = 60;
  EXPECT_EQ(Sum(Run(60)), 60);
}

}  // namespace
}  // namespace sortie
