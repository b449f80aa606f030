#pragma once
// Seeded noise: the same seed gives the same sound on every run and platform.
#include <cstdint>

#include "platform/math/random.h"

namespace sortie::content::synth {

class Noise {
 public:
  explicit Noise(uint32_t seed) : generator(seed) {}
  float White() { return generator.Value() * 2.0f - 1.0f; }
  float Unit() { return generator.Value(); }
  float Range(float a, float b) { return generator.Range(a, b); }
  // Pink (-3 dB per octave), for rumble and wind that white noise makes hissy.
  float Pink() {
    const float w = White();
    b0 = 0.99765f * b0 + w * 0.0990460f;
    b1 = 0.96300f * b1 + w * 0.2965164f;
    b2 = 0.57000f * b2 + w * 1.0526913f;
    return (b0 + b1 + b2 + w * 0.1848f) * 0.2f;
  }
  // Brown (-6 dB per octave), kept from wandering off by a slight leak.
  float Brown() {
    brown = brown * 0.998f + White() * 0.04f;
    return brown * 2.5f;
  }

 private:
  Random_Generator generator;
  float b0 = 0, b1 = 0, b2 = 0, brown = 0;
};

}  // namespace sortie::content::synth
