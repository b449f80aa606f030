/*
 * Renders single tuned notes into mono buffers, one sample after another. Each instrument sizes
 * its buffer from the decay or hold time, then runs oscillators, or a noise-filled delay loop for
 * the plucked string, through envelopes and filters held as locals. Notes shaped by Falling or by
 * string loss end in Faded_Tail, while the four with an Adsr get enough extra length for their
 * release to die away. The per-sample players must be stepped exactly once for each sample they
 * cover, or their timing stretches.
 */
#include "content/sounds/synth/instruments.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/synth/envelopes.h"
#include "content/sounds/synth/filters.h"
#include "content/sounds/synth/noise.h"
#include "content/sounds/synth/oscillators.h"

namespace sortie::content::synth {
namespace {
// Negative lengths count as zero and one sample is added, so the buffer is never empty.
Mono Silence(int rate, float seconds) { return Mono(size_t(std::max(0.0f, seconds) * float(rate)) + 1, 0.0f); }
float Cents(float cents) { return std::pow(2.0f, cents / 1200.0f); }
}  // namespace

// Walks back from the last sample, which is multiplied by 0. With 8 samples, n is 2 and the last
// two gains are 0.5 and 0. Under 4 samples n is 0, so the loop and its division are skipped and
// the sound is unchanged.
Mono Faded_Tail(Mono sound) {
  const size_t n = sound.size() / 4;
  for (size_t i = 0; i < n; ++i) sound[sound.size() - 1 - i] *= float(i) / float(n);
  return sound;
}

Mono Bell(int rate, float hz, float decay, float ratio, float index) {
  Mono out = Silence(rate, decay * 4.0f);
  const float dt = 1.0f / float(rate);
  float carrier = 0, modulator = 0, partial = 0;
  Falling brightness(decay * 0.3f, float(rate), index), ring(decay, float(rate)),
      upper(decay * 0.5f, float(rate), 0.25f);
  const size_t attack = size_t(0.0015f * float(rate)) + 1;
  for (size_t i = 0; i < out.size(); ++i) {
    const float mod = brightness.Next() * Sine(Advance_Phase(modulator, hz * ratio * dt));
    // The FM index is in radians but Sine takes cycles, hence the division by kTwo_Pi. The sum may
    // leave 0..1, which is harmless for a sine.
    const float c = Sine(Advance_Phase(carrier, hz * dt) + mod / kTwo_Pi);
    const float p = Sine(Advance_Phase(partial, hz * 2.76f * dt)) * upper.Next();
    const float onset = i < attack ? float(i) / float(attack) : 1.0f;
    // The upper partial is multiplied by both `upper` and `ring`, so its real time constant is
    // decay / 3.
    out[i] = (c + p) * ring.Next() * onset * 0.8f;
  }
  return Faded_Tail(std::move(out));
}

Mono Electric_Piano(int rate, float hz, float held) {
  const float release = 0.25f;
  Mono out = Silence(rate, std::min(held, 4.0f) + release * 3.0f);
  const float dt = 1.0f / float(rate);
  float carrier = 0, body = 0, tine = 0;
  Falling bodyIndex(0.5f, float(rate), 1.6f), tineIndex(0.015f, float(rate), 0.9f), ring(1.4f, float(rate));
  Falling letGo(release * 0.5f, float(rate));
  const size_t attack = size_t(0.002f * float(rate)) + 1;
  // Not capped at 4 s like the buffer: a note held for 10 s gets 4.75 s of sound, never reaches
  // its release and ends through Faded_Tail instead. `letGo` is stepped only after the release, so
  // it starts from 1 there.
  const size_t heldSamples = size_t(held * float(rate));
  for (size_t i = 0; i < out.size(); ++i) {
    const float bodyMod = bodyIndex.Next() * Sine(Advance_Phase(body, hz * dt));
    const float tineMod = tineIndex.Next() * Sine(Advance_Phase(tine, hz * 14.0f * dt));
    const float s = Sine(Advance_Phase(carrier, hz * dt) + (bodyMod + tineMod) / kTwo_Pi);
    float env = ring.Next() * (i < attack ? float(i) / float(attack) : 1.0f);
    if (i > heldSamples) env *= letGo.Next();
    out[i] = s * env * 0.8f;
  }
  return Faded_Tail(std::move(out));
}

Mono Pluck(int rate, float hz, float decay, float brightness, uint32_t seed) {
  Mono out = Silence(rate, decay * 1.3f);
  // The loop is N whole samples, a linear-interpolated fraction f and the
  // half sample of the string's two-point average: N + f + 0.5 = period.
  const float period = std::max(2.5f, float(rate) / hz) - 0.5f;
  const size_t whole = size_t(period);
  const float f = period - float(whole);
  // The furthest read is whole + 2 samples back, so whole + 3 slots keep it clear of the slot
  // being written. At 44100 Hz and 440 Hz, period is about 99.73, whole is 99 and size is 102.
  const size_t size = whole + 3;
  std::vector<float> ring(size);
  Noise noise(seed);
  One_Pole tone;
  tone.Set_Cutoff(300.0f + 9000.0f * std::clamp(brightness, 0.0f, 1.0f), float(rate));
  for (float& s : ring) s = tone.Low(noise.White());
  // Each pass round the string loses this much, so it dies by 60 dB in `decay`.
  const float loss = std::pow(10.0f, -3.0f / (decay * hz));
  Dc_Blocker dc;
  size_t w = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float a = ring[(w + size - whole) % size];
    const float b = ring[(w + size - whole - 1) % size];
    const float c = ring[(w + size - whole - 2) % size];
    // Averages two interpolated reads one sample apart, which dulls the string a little on every
    // pass. The undoctored y goes back into the ring; the DC blocker and onset ramp touch only the
    // output, so they do not disturb the tuning.
    const float y = loss * 0.5f * ((1.0f - f) * a + f * b + (1.0f - f) * b + f * c);
    ring[w] = y;
    w = (w + 1) % size;
    out[i] = dc.Process(y) * std::min(1.0f, float(i) / (0.001f * float(rate)) + 0.01f);
  }
  return Faded_Tail(std::move(out));
}

Mono Pad(int rate, float hz, float held, float brightness, uint32_t seed) {
  const Adsr shape{0.35f, 0.8f, 0.8f, 0.9f};
  Mono out = Silence(rate, held + shape.Tail());
  Adsr_Player env(shape, held, float(rate));
  const float dt = 1.0f / float(rate);
  Noise noise(seed);
  const float detunes[] = {-11.0f, -4.0f, 3.5f, 10.5f};
  float phases[4], increments[4];
  for (int v = 0; v < 4; ++v) {
    // Each voice draws its phase first and its detune second. Reordering these draws changes the
    // pad that a given seed produces.
    phases[v] = noise.Unit();
    increments[v] = hz * Cents(detunes[v] + noise.Range(-1.5f, 1.5f)) * dt;
  }
  Svf filter;
  filter.Set(std::clamp(hz * (1.5f + 4.0f * brightness), 300.0f, 7000.0f), 0.1f, float(rate));
  for (size_t i = 0; i < out.size(); ++i) {
    float s = 0;
    for (int v = 0; v < 4; ++v) s += Saw(Advance_Phase(phases[v], increments[v]), increments[v]);
    out[i] = filter.Low(s * 0.3f) * env.Next();
  }
  // Needs no Faded_Tail: the tail lasts 1.5 releases, by which time the envelope has fallen to
  // about a thousandth of its level at let-go.
  return out;
}

// Filters that follow an envelope are retuned every few samples: tan() per
// sample costs more than the sweep gains.
constexpr size_t kRetune_Every = 16;

Mono Brass(int rate, float hz, float held, float brightness) {
  const Adsr shape{0.035f, 0.35f, 0.75f, 0.22f};
  Mono out = Silence(rate, held + shape.Tail());
  Adsr_Player env(shape, held, float(rate));
  const float dt = 1.0f / float(rate);
  float a = 0, b = 0.37f, sub = 0.61f, vibrato = 0;
  Svf filter;
  Falling settle(0.25f, float(rate));
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) * dt;
    // The lips open the tone: the filter rises with the attack, then settles.
    const float later = t < 0.07f ? 1.0f : settle.Next();
    // `settle` is stepped outside this block because it counts samples; inside, it would fall 16
    // times too slowly. For 200 Hz at brightness 0.5 the cutoff climbs from 240 to 1340 Hz in 70
    // ms, then sinks towards 735 Hz. Index 0 passes the test, so the filter is tuned before its
    // first use.
    if (i % kRetune_Every == 0) {
      const float swell = t < 0.07f ? t / 0.07f : 0.45f + 0.55f * later;
      filter.Set(hz * (1.2f + (3.0f + 5.0f * brightness) * swell), 0.2f, float(rate));
    }
    const float depth = 0.004f * std::clamp((t - 0.25f) / 0.4f, 0.0f, 1.0f);
    const float f = hz * (1.0f + depth * Sine(Advance_Phase(vibrato, 5.2f * dt)));
    const float s = Saw(Advance_Phase(a, f * Cents(-6) * dt), f * dt) +
                    Saw(Advance_Phase(b, f * Cents(6) * dt), f * dt) +
                    0.4f * Saw(Advance_Phase(sub, f * 0.5f * dt), f * 0.5f * dt);
    // Clipping comes before the envelope, so the drive does not weaken as the note fades.
    out[i] = Soft_Clip(filter.Low(s * 0.45f) * 1.4f) * env.Next();
  }
  return out;
}

Mono Bass(int rate, float hz, float held, float brightness) {
  const Adsr shape{0.003f, 0.25f, 0.6f, 0.07f};
  Mono out = Silence(rate, held + shape.Tail());
  Adsr_Player env(shape, held, float(rate));
  const float dt = 1.0f / float(rate);
  float saw = 0, sub = 0;
  Svf filter;
  Falling pluck(0.12f, float(rate), 2200.0f * brightness);
  for (size_t i = 0; i < out.size(); ++i) {
    const float sweep = pluck.Next();
    // At 55 Hz and full brightness the cutoff falls from about 2460 to 262 Hz. The sine skips the
    // filter and runs at the saw's own pitch, keeping the fundamental solid once the filter
    // closes.
    if (i % kRetune_Every == 0) filter.Set(180.0f + hz * 1.5f + sweep, 0.35f, float(rate));
    const float s = filter.Low(Saw(Advance_Phase(saw, hz * dt), hz * dt)) + 0.7f * Sine(Advance_Phase(sub, hz * dt));
    out[i] = Soft_Clip(s * 1.3f) * env.Next();
  }
  return out;
}

Mono Lead(int rate, float hz, float held) {
  const Adsr shape{0.01f, 0.2f, 0.75f, 0.2f};
  Mono out = Silence(rate, held + shape.Tail());
  Adsr_Player env(shape, held, float(rate));
  const float dt = 1.0f / float(rate);
  float sq = 0, saw = 0.3f, vibrato = 0;
  Svf filter;
  Falling bite(0.12f, float(rate), 2500.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) * dt;
    // No vibrato before 0.18 s, then it grows to 0.6 percent, about 10 cents, by 0.48 s.
    const float depth = 0.006f * std::clamp((t - 0.18f) / 0.3f, 0.0f, 1.0f);
    const float f = hz * (1.0f + depth * Sine(Advance_Phase(vibrato, 5.5f * dt)));
    const float open = bite.Next();
    if (i % kRetune_Every == 0) filter.Set(2400.0f + open, 0.2f, float(rate));
    const float s = 0.6f * Square(Advance_Phase(sq, f * dt), f * dt, 0.4f) +
                    0.4f * Saw(Advance_Phase(saw, f * Cents(4) * dt), f * dt);
    out[i] = filter.Low(s * 0.7f) * env.Next();
  }
  return out;
}

}  // namespace sortie::content::synth
