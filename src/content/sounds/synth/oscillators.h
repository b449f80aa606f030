#pragma once
// Band-limited oscillators. Phases run 0..1; the saw and square carry a
// polyBLEP correction at their jumps so high notes do not alias into hiss.
#include <cmath>

namespace sortie::content::synth {

inline constexpr float kTwo_Pi = 6.28318530718f;

// Advances a 0..1 phase by `increment` (frequency / sample rate).
inline float Advance_Phase(float& phase, float increment) {
  const float p = phase;
  phase += increment;
  if (phase >= 1.0f) phase -= std::floor(phase);
  return p;
}

// glibc's sinf is as quick as any table or series tried here.
inline float Sine(float phase) { return std::sin(kTwo_Pi * phase); }

// The polyBLEP residual for a jump at phase 0 with step `dt`.
inline float Poly_Blep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

inline float Saw(float phase, float dt) { return 2.0f * phase - 1.0f - Poly_Blep(phase, dt); }

inline float Square(float phase, float dt, float width = 0.5f) {
  float second = phase + (1.0f - width);
  second -= std::floor(second);
  float v = phase < width ? 1.0f : -1.0f;
  v += Poly_Blep(phase, dt);
  v -= Poly_Blep(second, dt);
  return v;
}

inline float Triangle(float phase) { return 1.0f - 4.0f * std::fabs(phase - 0.5f); }

// Equal temperament, A4 = MIDI 69 = 440 Hz.
inline float Note_Hz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

}  // namespace sortie::content::synth
