#include "platform/math/random.h"

#include <algorithm>
#include <cmath>

namespace sortie {
namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Spreads a 32-bit seed over the 128-bit state (splitmix64), so nearby seeds
// start far apart and no seed gives the all-zero state.
uint64_t Split_Mix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Points of the unit ball and disc are drawn on an integer grid of this many
// steps per unit: the accept test is then exact integer arithmetic, and the
// scale to floats (a power of two) is exact too.
constexpr int32_t kGrid = 1 << 22;
constexpr float kInverse_Grid = 1.0f / float(kGrid);
constexpr int64_t kGrid_Squared = int64_t(kGrid) * kGrid;
}  // namespace

void Random_Generator::Seed(uint32_t seed) {
  uint64_t x = seed;
  const uint64_t a = Split_Mix(x), b = Split_Mix(x);
  state[0] = uint32_t(a);
  state[1] = uint32_t(a >> 32);
  state[2] = uint32_t(b);
  state[3] = uint32_t(b >> 32);
  if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

uint32_t Random_Generator::Next_U32() {
  const uint32_t result = Rotl(state[1] * 5, 7) * 9;
  const uint32_t t = state[1] << 9;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 11);
  return result;
}

uint32_t Random_Generator::Below(uint32_t count) {
  // Lemire's multiply-and-reject: unbiased, and integer-only so every
  // platform agrees.
  uint64_t m = uint64_t(Next_U32()) * count;
  uint32_t low = uint32_t(m);
  if (low < count) {
    const uint32_t threshold = uint32_t(-count) % count;
    while (low < threshold) {
      m = uint64_t(Next_U32()) * count;
      low = uint32_t(m);
    }
  }
  return uint32_t(m >> 32);
}

float Random_Generator::To_Unit(uint32_t bits) {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 rather than 2^24
  // makes 1 itself a possible draw.
  return float(bits >> 8) / 16777215.0f;
}

float Random_Generator::To_Range(float a, float b, float unit) {
  // The ends are set, not computed: a + (b - a) * 1 misses b by a rounding for
  // about one pair in five.
  if (unit <= 0.0f) return a;
  if (unit >= 1.0f) return b;
  return std::clamp(a + (b - a) * unit, std::min(a, b), std::max(a, b));
}

float Random_Generator::Value() { return To_Unit(Next_U32()); }

float Random_Generator::Range(float a, float b) { return To_Range(a, b, Value()); }

int Random_Generator::Range_Int(int a, int b) {
  if (a > b) std::swap(a, b);
  const uint64_t count = uint64_t(int64_t(b) - int64_t(a)) + 1;
  const uint32_t offset = count > 0xFFFFFFFFull ? Next_U32() : Below(uint32_t(count));
  return int(int64_t(a) + int64_t(offset));
}

Vec3 Random_Generator::Inside_Unit_Sphere() {
  for (;;) {
    const int64_t x = Range_Int(-kGrid, kGrid), y = Range_Int(-kGrid, kGrid),
                  z = Range_Int(-kGrid, kGrid);
    if (x * x + y * y + z * z <= kGrid_Squared)
      return Vec3(float(x) * kInverse_Grid, float(y) * kInverse_Grid, float(z) * kInverse_Grid);
  }
}

Vec3 Random_Generator::On_Unit_Sphere() {
  for (;;) {
    const int64_t x = Range_Int(-kGrid, kGrid), y = Range_Int(-kGrid, kGrid),
                  z = Range_Int(-kGrid, kGrid);
    const int64_t r2 = x * x + y * y + z * z;
    // The shell from a quarter radius out: directions stay uniform, and the
    // grid is fine enough there that no direction is favoured.
    if (r2 > kGrid_Squared || r2 * 16 < kGrid_Squared) continue;
    const double length = std::sqrt(double(r2));
    return Vec3(float(double(x) / length), float(double(y) / length), float(double(z) / length));
  }
}

Vec2 Random_Generator::Inside_Unit_Circle() {
  for (;;) {
    const int64_t x = Range_Int(-kGrid, kGrid), y = Range_Int(-kGrid, kGrid);
    if (x * x + y * y <= kGrid_Squared) return Vec2(float(x) * kInverse_Grid, float(y) * kInverse_Grid);
  }
}

Random_Generator& Random::Generator() {
  static Random_Generator generator(kDefault_Seed);
  return generator;
}

void Random::Seed(uint32_t seed) { Generator().Seed(seed); }
void Random::Reset() { Generator().Seed(kDefault_Seed); }
float Random::Value() { return Generator().Value(); }
float Random::Range(float a, float b) { return Generator().Range(a, b); }
int Random::Range_Int(int a, int b) { return Generator().Range_Int(a, b); }
Vec3 Random::Inside_Unit_Sphere() { return Generator().Inside_Unit_Sphere(); }
Vec3 Random::On_Unit_Sphere() { return Generator().On_Unit_Sphere(); }
Vec2 Random::Inside_Unit_Circle() { return Generator().Inside_Unit_Circle(); }

}  // namespace sortie
