/*
 * Synthesises drum hits sample by sample from sines, squares and seeded noise, each returned as a
 * mono buffer. Every generator allocates zeroed samples, mixes its sources under falling envelopes
 * and scales the result. Phases, filters and noise are locals that carry over from one sample to
 * the next, so samples must be made in order, and nothing outlives a call. Each buffer leaves
 * through Faded_Tail, because the envelopes have not reached zero when it ends.
 */
#include "content/sounds/synth/drums.h"

#include <cmath>
#include <vector>

#include "content/sounds/synth/envelopes.h"
#include "content/sounds/synth/filters.h"
#include "content/sounds/synth/noise.h"
#include "content/sounds/synth/oscillators.h"

namespace sortie::content::synth {
namespace {
Mono Of_Seconds(int rate, float seconds) { return Mono(size_t(seconds * float(rate)), 0.0f); }

// Six square waves at the inharmonic ratios of a struck cymbal.
float Metal(float* phases, float dt, float base) {
  // `phases` must hold six entries that the caller keeps between samples, as each call advances
  // them one step. At a base of 410 Hz the squares run from 410 to about 1092 Hz.
  static constexpr float kRatios[] = {1.0f, 1.4471f, 1.6170f, 1.9265f, 2.5028f, 2.6637f};
  float s = 0;
  for (int k = 0; k < 6; ++k) s += Square(Advance_Phase(phases[k], base * kRatios[k] * dt), base * kRatios[k] * dt);
  return s / 6.0f;
}
}  // namespace

// The pitch drops from 166 Hz towards 46 Hz, passing about 90 Hz at 28 ms. Accumulating f * dt
// keeps the sine unbroken while f moves. Soft_Clip stays within 1, so the output stays within
// 0.85.
Mono Kick(int rate) {
  Mono out = Of_Seconds(rate, 0.5f);
  const float dt = 1.0f / float(rate);
  float phase = 0;
  Noise noise(7);
  One_Pole click;
  click.Set_Cutoff(4000, float(rate));
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) * dt;
    const float f = 46.0f + 120.0f * std::exp(-t / 0.028f);
    const float body = Sine(Advance_Phase(phase, f * dt)) * Hit_Envelope(t, 0.001f, 0.26f);
    const float tick = click.Low(noise.White()) * std::exp(-t / 0.003f);
    out[i] = Soft_Clip((body + tick * 0.6f) * 1.6f) * 0.85f;
  }
  return Faded_Tail(std::move(out));
}

Mono Snare(int rate, uint32_t seed) {
  Mono out = Of_Seconds(rate, 0.35f);
  const float dt = 1.0f / float(rate);
  float low = 0, high = 0;
  Noise noise(seed);
  Svf rattle;
  rattle.Set(4200, 0.1f, float(rate));
  One_Pole lift;
  lift.Set_Cutoff(900, float(rate));
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) * dt;
    const float shell = (Sine(Advance_Phase(low, 190.0f * dt)) + 0.5f * Sine(Advance_Phase(high, 335.0f * dt))) *
                        Hit_Envelope(t, 0.001f, 0.05f);
    // The wires decay over 0.12 s against the shell's 0.05 s, so the rattle outlasts the tone.
    const float wires =
        lift.High(rattle.Process(noise.White()).band * 2.0f + noise.White() * 0.4f) * Hit_Envelope(t, 0.001f, 0.12f);
    out[i] = Soft_Clip(shell * 0.8f + wires * 1.1f) * 0.9f;
  }
  return Faded_Tail(std::move(out));
}

Mono Hat(int rate, bool open, uint32_t seed) {
  Mono out = Of_Seconds(rate, open ? 0.6f : 0.12f);
  const float dt = 1.0f / float(rate);
  float phases[6] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
  Noise noise(seed);
  Svf air;
  air.Set(9000, 0.2f, float(rate));
  One_Pole cut;
  cut.Set_Cutoff(7000, float(rate));
  // The closed buffer spans about four time constants and the open one about three, so change
  // length and decay together.
  const float decay = open ? 0.18f : 0.028f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) * dt;
    const float s = Metal(phases, dt, 410.0f) * 0.6f + noise.White() * 0.5f;
    out[i] = cut.High(air.Process(s).band + s * 0.3f) * Hit_Envelope(t, 0.0005f, decay) * 1.4f;
  }
  return Faded_Tail(std::move(out));
}

Mono Crash(int rate, uint32_t seed) {
  Mono out = Of_Seconds(rate, 3.2f);
  const float dt = 1.0f / float(rate);
  float phases[6] = {0, 0.13f, 0.27f, 0.41f, 0.55f, 0.69f};
  Noise noise(seed);
  One_Pole cut;
  cut.Set_Cutoff(3500, float(rate));
  // Left untuned here because the loop sets its cutoff before each use: 16000 Hz at the start,
  // about 8400 Hz at 0.4 s, then towards 4000 Hz. Retuning leaves the filter's state alone.
  One_Pole dark;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) * dt;
    // The wash darkens as it dies.
    dark.Set_Cutoff(4000.0f + 12000.0f * std::exp(-t / 0.4f), float(rate));
    const float s = Metal(phases, dt, 340.0f) * 0.5f + noise.White() * 0.7f;
    out[i] = dark.Low(cut.High(s)) * Hit_Envelope(t, 0.002f, 0.55f) * 1.3f;
  }
  return Faded_Tail(std::move(out));
}

Mono Clap(int rate, uint32_t seed) {
  Mono out = Of_Seconds(rate, 0.3f);
  const float dt = 1.0f / float(rate);
  Noise noise(seed);
  Svf body;
  body.Set(1300, 0.35f, float(rate));
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) * dt;
    // Several hands a few milliseconds apart, then the room.
    float env = 0;
    // Hit_Envelope is 0 before its start, so later hands stay silent until their turn. At 20 ms
    // the three hits give about 0.04 + 0.17 + 0.78, and the room tail has yet to start at 27 ms.
    for (int k = 0; k < 3; ++k) env += Hit_Envelope(t - 0.009f * float(k), 0.0005f, 0.006f);
    env += 0.6f * Hit_Envelope(t - 0.027f, 0.001f, 0.07f);
    out[i] = body.Process(noise.White()).band * env * 1.8f;
  }
  return Faded_Tail(std::move(out));
}

Mono Tom(int rate, float hz, uint32_t seed) {
  Mono out = Of_Seconds(rate, 0.6f);
  const float dt = 1.0f / float(rate);
  float phase = 0;
  Noise noise(seed);
  One_Pole soft;
  soft.Set_Cutoff(2500, float(rate));
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) * dt;
    // The pitch starts half as high again: a 100 Hz tom begins at 150 Hz.
    const float f = hz * (1.0f + 0.5f * std::exp(-t / 0.04f));
    const float s = Sine(Advance_Phase(phase, f * dt)) * Hit_Envelope(t, 0.001f, 0.22f) +
                    soft.Low(noise.White()) * 0.3f * std::exp(-t / 0.02f);
    out[i] = Soft_Clip(s * 1.2f);
  }
  return Faded_Tail(std::move(out));
}

Mono Timpani(int rate, float hz, float decay, uint32_t seed) {
  Mono out = Of_Seconds(rate, decay * 6.0f);
  const float dt = 1.0f / float(rate);
  static constexpr float kModes[] = {1.0f, 1.504f, 1.742f, 2.0f, 2.245f};
  static constexpr float kLevels[] = {1.0f, 0.5f, 0.3f, 0.25f, 0.15f};
  float phases[5] = {};
  std::vector<Falling> modes;
  // Higher modes die sooner: the fifth has a time constant of decay / 5.
  for (int k = 0; k < 5; ++k) modes.emplace_back(decay / float(k + 1), float(rate), kLevels[k]);
  Falling settle(0.05f, float(rate), 0.03f), strike(0.012f, float(rate), 0.8f);
  Noise noise(seed);
  One_Pole mallet;
  mallet.Set_Cutoff(1200, float(rate));
  // Falling starts at full level, so the onset needs its own ramp from 0 to avoid a click. The + 1
  // keeps the divisor above zero at any rate.
  const size_t attack = size_t(0.002f * float(rate)) + 1;
  for (size_t i = 0; i < out.size(); ++i) {
    const float f = hz * (1.0f + settle.Next());  // the head settles
    float s = 0;
    for (int k = 0; k < 5; ++k) s += modes[size_t(k)].Next() * Sine(Advance_Phase(phases[k], f * kModes[k] * dt));
    s += mallet.Low(noise.White()) * strike.Next();
    out[i] = s * (i < attack ? float(i) / float(attack) : 1.0f) * 0.6f;
  }
  return Faded_Tail(std::move(out));
}

}  // namespace sortie::content::synth
