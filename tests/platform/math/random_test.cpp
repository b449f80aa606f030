/*
 * Checks random draws in two ways: by counting over many draws, and by exact values for the
 * mappings and the seeded sequence. The static Random calls share one state that every draw
 * advances, so tests using them run in a fixture that resets it. Tests of Random_Generator alone
 * need no reset.
 */
#include "platform/math/random.h"

#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace sortie {
namespace {

// Resetting first gives a known start whatever ran before, so the counting tests see the same
// draws each run. Resetting afterwards keeps seeds such as 42 from leaking into later tests.
struct Random_Test : ::testing::Test {
  void SetUp() override { Random::Reset(); }
  void TearDown() override { Random::Reset(); }
};

TEST_F(Random_Test, Integer_Draws_Include_Both_Ends) {
  // The flyer's "one of 0..4" must reach 4 as often as 0.
  const struct {
    int a, b;
  } ranges[] = {{0, 4}, {-3, 2}, {7, 7}, {5, 2}};
  // The ends may come in either order: {5, 2} must give 2..5, so four values and 8000 draws.
  for (const auto& r : ranges) {
    const int lo = std::min(r.a, r.b), hi = std::max(r.a, r.b);
    std::map<int, int> seen;
    const int draws = 2000 * (hi - lo + 1);
    for (int i = 0; i < draws; ++i) {
      const int v = Random::Range_Int(r.a, r.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      ++seen[v];
    }
    // A value that was never drawn has no entry in the map, so the loop below would miss it; this
    // count catches it.
    EXPECT_EQ(int(seen.size()), hi - lo + 1) << r.a << ".." << r.b;
    for (const auto& [value, count] : seen)  // 2000 expected each; 5 sigma is about 220
      EXPECT_NEAR(count, 2000, 300) << value << " in " << r.a << ".." << r.b;
  }
}

// The range holds 2^32 values, one more than 32 bits can count, so a 32-bit span would wrap to 0.
TEST_F(Random_Test, Integer_Draw_Over_The_Whole_Int_Range) {
  bool negative = false, positive = false;
  for (int i = 0; i < 100; ++i) {
    const int v = Random::Range_Int(INT_MIN, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random_Mapping, Unit_Reaches_Exactly_0_And_1) {
  EXPECT_EQ(Random_Generator::To_Unit(0), 0.0f);
  EXPECT_EQ(Random_Generator::To_Unit(0xFFFFFFFFu), 1.0f);
  EXPECT_EQ(Random_Generator::To_Unit(0xFFu), 0.0f);  // only the top 24 bits count
  // Without their low 8 bits these are 0x7FFFFF and 0x800000, neighbouring steps that must stay
  // distinct as floats.
  EXPECT_LT(Random_Generator::To_Unit(0x7FFFFFFFu), Random_Generator::To_Unit(0x80000000u));
  EXPECT_NEAR(Random_Generator::To_Unit(0x80000000u), 0.5f, 1e-6f);
}

TEST(Random_Mapping, Range_Reaches_Exactly_Both_Ends) {
  const struct {
    float a, b;
  } ranges[] = {{0.1f, 0.7f}, {0.8f, 1.2f}, {0.5f, 1}, {-5, 5}, {-0.5f, 0.5f}, {50, 200}, {1.2f, 0.8f}, {3, 3},
                // Pairs where a float a + (b - a) * 1 rounds away from b.
                {8.06803894f, -7.25050592f}, {-7214.47314f, 0.614782512f}};
  // The ends are compared exactly, since a tolerance would hide a rounding miss. Reversed pairs
  // keep their order, factor 0 giving a, so the middle is checked against min and max.
  for (const auto& r : ranges) {
    EXPECT_EQ(Random_Generator::To_Range(r.a, r.b, 0), r.a) << r.a << ".." << r.b;
    EXPECT_EQ(Random_Generator::To_Range(r.a, r.b, 1), r.b) << r.a << ".." << r.b;
    const float middle = Random_Generator::To_Range(r.a, r.b, 0.5f);
    EXPECT_GE(middle, std::min(r.a, r.b));
    EXPECT_LE(middle, std::max(r.a, r.b));
  }
}

TEST_F(Random_Test, Float_Draws_Stay_In_Range_And_Spread_Evenly) {
  int below = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::Range(0.8f, 1.2f);
    ASSERT_GE(v, 0.8f);
    ASSERT_LE(v, 1.2f);
    below += v < 0.9f;
    const float u = Random::Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  // 0.9 is a quarter of the way from 0.8 to 1.2. One sigma of this share is about 0.003, so 0.02
  // leaves wide room.
  EXPECT_NEAR(below / 20000.0, 0.25, 0.02);
}

// Mixes float, integer and direction draws, so all three must follow the seed. Seeding again with
// 42 must also discard the state left by earlier draws.
TEST_F(Random_Test, Same_Seed_Same_Draws) {
  auto draw = [] {
    std::vector<float> v;
    for (int i = 0; i < 50; ++i) {
      v.push_back(Random::Range(-5, 5));
      v.push_back(float(Random::Range_Int(0, 4)));
      v.push_back(Random::On_Unit_Sphere().x);
    }
    return v;
  };
  Random::Seed(42);
  const auto first = draw();
  Random::Seed(43);
  const auto other = draw();
  Random::Seed(42);
  EXPECT_EQ(draw(), first);
  EXPECT_NE(other, first);
}

TEST_F(Random_Test, Reset_Restores_The_Default_Sequence) {
  Random_Generator fresh(Random::kDefault_Seed);
  const float expected = fresh.Value();
  Random::Seed(99);
  // Moves the sequence on, so Reset has to restore the position as well as the seed.
  Random::Value();
  Random::Reset();
  EXPECT_EQ(Random::Value(), expected);
}

TEST(Random_Generator_Sequence, Is_Fixed_For_A_Seed) {
  // Recorded replays and stored traces depend on these exact numbers: a
  // change of generator or seeding must be a deliberate one.
  Random_Generator g(1);
  const uint32_t expected[] = {0x650941BAu, 0x54D30301u, 0x25D2F321u, 0x3FABDCA9u};
  for (uint32_t e : expected) EXPECT_EQ(g.Next_U32(), e);
}

// The shares are 0.5 cubed = 0.125 and 0.5 squared = 0.25. A radius drawn evenly would put half
// the points inside. The mean near zero also rules out a lopsided ball.
TEST_F(Random_Test, Points_In_Ball_And_Disc_Are_Uniform) {
  // Uniform in the ball: an eighth of the points lie inside half the radius;
  // in the disc, a quarter.
  const int n = 20000;
  int innerBall = 0, innerDisc = 0;
  Vec3 ballSum(0);
  for (int i = 0; i < n; ++i) {
    const Vec3 p = Random::Inside_Unit_Sphere();
    ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
    innerBall += glm::length(p) < 0.5f;
    ballSum += p;
    const Vec2 q = Random::Inside_Unit_Circle();
    ASSERT_LE(glm::length(q), 1.0f + 1e-6f);
    innerDisc += glm::length(q) < 0.5f;
  }
  EXPECT_NEAR(innerBall / double(n), 0.125, 0.015);
  EXPECT_NEAR(innerDisc / double(n), 0.25, 0.02);
  EXPECT_LT(glm::length(ballSum / float(n)), 0.03f);
}

// Area on a sphere goes with height: the cap from 0.5 to 1 covers 0.5 of a height of 2, a quarter.
// Checking x as well as z catches a spread that is even along one axis only.
TEST_F(Random_Test, Directions_Are_Unit_And_Uniform) {
  // Uniform on the sphere: a quarter of the area lies above z = 0.5, on any axis.
  const int n = 20000;
  int capX = 0, capZ = 0;
  for (int i = 0; i < n; ++i) {
    const Vec3 d = Random::On_Unit_Sphere();
    ASSERT_NEAR(glm::length(d), 1.0f, 1e-6f);
    capX += d.x > 0.5f;
    capZ += d.z > 0.5f;
  }
  EXPECT_NEAR(capX / double(n), 0.25, 0.02);
  EXPECT_NEAR(capZ / double(n), 0.25, 0.02);
}

}  // namespace
}  // namespace sortie
