#pragma once
// Envelopes as functions of time, so a note can be rendered from any sample.
#include <algorithm>
#include <cmath>

namespace sortie::content::synth {

// Rises over `attack`, then falls with time constant `decay` (seconds).
inline float Hit_Envelope(float t, float attack, float decay) {
  if (t < 0) return 0.0f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

struct Adsr {
  float attack = 0.01f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.2f;

  // The level at time t of a note held for `held` seconds.
  float At(float t, float held) const {
    if (t < 0) return 0.0f;
    const float level = Held_Level(std::min(t, held));
    if (t <= held) return level;
    return level * std::exp(-(t - held) / std::max(release, 1e-4f) * 4.6f);  // -40 dB at `release`
  }
  // Seconds after the note is let go until it is silent enough to stop.
  float Tail() const { return release * 1.5f; }

 private:
  float Held_Level(float t) const {
    if (t < attack) return t / std::max(attack, 1e-5f);
    const float d = t - attack;
    return sustain + (1.0f - sustain) * std::exp(-d / std::max(decay, 1e-4f));
  }
};

// The same curve as Adsr::At, a sample at a time with no exp() per sample.
class Adsr_Player {
 public:
  Adsr_Player(const Adsr& shape, float held, float rate)
      : attackStep(1.0f / std::max(1.0f, shape.attack * rate)),
        sustain(shape.sustain),
        decayFactor(std::exp(-1.0f / (std::max(shape.decay, 1e-4f) * rate))),
        releaseFactor(std::exp(-4.6f / (std::max(shape.release, 1e-4f) * rate))),
        heldSamples(long(held * rate)) {}

  float Next() {
    const float out = level;
    if (at < heldSamples) {
      if (attacking) {
        level += attackStep;
        if (level >= 1.0f) {
          level = 1.0f;
          attacking = false;
        }
      } else {
        level = sustain + (level - sustain) * decayFactor;
      }
    } else {
      level *= releaseFactor;
    }
    ++at;
    return out;
  }

 private:
  float attackStep, sustain, decayFactor, releaseFactor;
  long heldSamples;
  long at = 0;
  float level = 0;
  bool attacking = true;
};

// A value falling by a fixed factor each sample: exp(-t / seconds) without exp().
class Falling {
 public:
  Falling(float seconds, float rate, float start = 1.0f)
      : value(start), factor(std::exp(-1.0f / (std::max(seconds, 1e-5f) * rate))) {}
  float Next() {
    const float out = value;
    value *= factor;
    return out;
  }

 private:
  float value, factor;
};

// 0 at the ends, 1 in the middle: a smooth bell over 0..1.
inline float Bell(float x) {
  if (x <= 0 || x >= 1) return 0.0f;
  const float s = std::sin(3.14159265f * x);
  return s * s;
}

}  // namespace sortie::content::synth
