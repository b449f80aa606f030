#pragma once
// The game's one random generator. Every draw of the game comes from it, so
// a seed fixes a whole run: the headless runner seeds it, replays and tests
// rely on the same seed giving the same draws on every platform and compiler.
// That is why the generator (xoshiro128**) and the mapping of its bits to
// numbers are our own integer code rather than the standard library's
// distributions, whose output differs between library implementations.
#include <cstdint>

#include "platform/math/types.h"

namespace sortie {

// A generator as a value, for code that wants its own stream.
class Random_Generator {
 public:
  explicit Random_Generator(uint32_t seed = 1) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t Next_U32();

  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [a, b], both ends included (a > b draws from [b, a]).
  float Range(float a, float b);
  // Uniform integer with both ends included: Range_Int(0, 4) gives five
  // values, each as likely. Swapped ends are read the right way round.
  int Range_Int(int a, int b);
  // Uniform in the ball of radius 1 (surface included).
  Vec3 Inside_Unit_Sphere();
  // Uniform direction, length 1.
  Vec3 On_Unit_Sphere();
  // Uniform in the disc of radius 1 (edge included).
  Vec2 Inside_Unit_Circle();

  // The mappings behind Value and Range, fixed here so both ends are reachable:
  // the top 24 bits over 2^24 - 1 (all ones give exactly 1), and a blend that
  // is exactly a at 0 and exactly b at 1.
  static float To_Unit(uint32_t bits);
  static float To_Range(float a, float b, float unit);

 private:
  uint32_t Below(uint32_t count);  // uniform in 0..count-1, count > 0
  uint32_t state[4];
};

// The game-wide generator. Starts seeded with kDefault_Seed so every run that
// does not choose a seed draws the same numbers.
class Random {
 public:
  static constexpr uint32_t kDefault_Seed = 1;

  static void Seed(uint32_t seed);
  // Back to kDefault_Seed, as at start (the test world does this between tests).
  static void Reset();

  static float Value();                   // [0, 1]
  static float Range(float a, float b);   // [a, b], both ends included
  static int Range_Int(int a, int b);     // a..b, BOTH ends included
  static Vec3 Inside_Unit_Sphere();
  static Vec3 On_Unit_Sphere();
  static Vec2 Inside_Unit_Circle();

  static Random_Generator& Generator();
};

}  // namespace sortie
