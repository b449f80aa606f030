#pragma once
// Filters for shaping noise and tone. The state-variable filter keeps stable
// while its cutoff sweeps every sample (explosions closing down, whooshes).
#include <algorithm>
#include <cmath>

namespace sortie::content::synth {

class One_Pole {
 public:
  void Set_Cutoff(float hz, float rate) { a = 1.0f - std::exp(-6.28318530718f * hz / rate); }
  float Low(float x) { return z += a * (x - z); }
  float High(float x) { return x - Low(x); }
  float z = 0;

 private:
  float a = 1;
};

// Zavalishin's trapezoidal state-variable filter.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  // `resonance` 0..1 (0: gentle, near 1: ringing).
  void Set(float hz, float resonance, float rate) {
    g = std::tan(3.14159265f * std::clamp(hz, 10.0f, rate * 0.49f) / rate);
    k = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.98f);
    a1 = 1.0f / (1.0f + g * (g + k));
  }
  Out Process(float x) {
    const float v3 = x - ic2;
    const float v1 = a1 * (ic1 + g * v3);
    const float v2 = ic2 + g * v1;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    return {v2, v1, x - k * v1 - v2};
  }
  float Low(float x) { return Process(x).low; }
  float Band(float x) { return Process(x).band; }
  float High(float x) { return Process(x).high; }

 private:
  float g = 0.1f, k = 1.4f, a1 = 1;
  float ic1 = 0, ic2 = 0;
};

// Takes out the slow drift a lopsided waveform leaves, which would thump at a loop seam.
class Dc_Blocker {
 public:
  float Process(float x) {
    const float y = x - lastIn + 0.995f * lastOut;
    lastIn = x;
    lastOut = y;
    return y;
  }

 private:
  float lastIn = 0, lastOut = 0;
};

// A gentle saturator: louder without hard clipping. A rational fit of tanh,
// smooth into its ceiling of 1 at |x| = 3, and cheap enough for every sample.
inline float Soft_Clip(float x) {
  if (x > 3.0f) return 1.0f;
  if (x < -3.0f) return -1.0f;
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace sortie::content::synth
