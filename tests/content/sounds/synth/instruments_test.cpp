/*
 * Renders notes and raw waveforms and checks the samples as numbers: pitch, a quiet ending and
 * amplitude. Pitch comes from comparing a stretch of sound with itself shifted by about one
 * period. The instrument tests work on finished clips, while the oscillator test carries a running
 * phase from sample to sample.
 */
#include "content/sounds/synth/instruments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/sounds/synth/oscillators.h"

namespace sortie::test {
namespace {
using namespace content::synth;

constexpr int kRate = 44100;

// The pitch of a steady stretch of sound: the lag, near the expected period,
// at which the sound best matches itself, refined between samples.
double Measured_Hz(const Mono& sound, double expectedHz, size_t from, size_t length) {
  const double period = kRate / expectedHz;
  auto match = [&](int lag) {
    double sum = 0, a = 0, b = 0;
    for (size_t i = from; i < from + length; ++i) {
      sum += double(sound[i]) * sound[i + size_t(lag)];
      a += double(sound[i]) * sound[i];
      b += double(sound[i + size_t(lag)]) * sound[i + size_t(lag)];
    }
    // Dividing by the energy of both stretches keeps a decaying note from favouring short lags,
    // where the shifted copy is louder. The tiny term avoids zero over zero on silence.
    return sum / std::sqrt(a * b + 1e-30);
  };
  // Staying within about 6 percent of the expected period keeps the search off the octaves: at 440
  // Hz the period is 100.2 samples, so lags 94 to 107 are tried.
  int best = int(period * 0.94);
  for (int lag = best; lag <= int(period * 1.06) + 1; ++lag)
    if (match(lag) > match(best)) best = lag;
  const double l = match(best - 1), c = match(best), r = match(best + 1);
  // Top of the parabola through the three scores: 0.8, 1.0 and 0.9 give a shift of about +0.17
  // samples. At 880 Hz a whole-sample lag alone could be some 17 cents off, more than the test
  // allows.
  const double shift = 0.5 * (l - r) / (l - 2 * c + r);
  return kRate / (best + shift);
}

TEST(Instruments, PlayInTune) {
  struct Case {
    const char* name;
    std::function<Mono(float hz)> play;
    double from;  // seconds in, once the attack has settled
  };
  const Case cases[] = {
      {"Pluck", [](float hz) { return Pluck(kRate, hz, 1.5f, 0.5f, 7); }, 0.05},
      {"Pad", [](float hz) { return Pad(kRate, hz, 1.0f, 0.4f, 7); }, 0.5},
      {"Brass", [](float hz) { return Brass(kRate, hz, 1.0f, 0.5f); }, 0.15},
      {"Bass", [](float hz) { return Bass(kRate, hz, 1.0f, 0.5f); }, 0.1},
      {"Lead", [](float hz) { return Lead(kRate, hz, 0.6f); }, 0.05},
      {"Electric_Piano", [](float hz) { return Electric_Piano(kRate, hz, 1.0f); }, 0.1},
      // Once its inharmonic shimmer has died away.
      {"Bell", [](float hz) { return Bell(kRate, hz, 0.5f, 1.0f, 1.0f); }, 0.7},
  };
  for (const Case& c : cases) {
    for (float midi : {45.0f, 69.0f, 81.0f}) {
      const float hz = Note_Hz(midi);
      const Mono sound = c.play(hz);
      const double measured = Measured_Hz(sound, hz, size_t(c.from * kRate), 4096);
      // A semitone is 100 cents, so the limit of 8 is about 2 Hz at 440 Hz.
      const double cents = 1200.0 * std::log2(measured / hz);
      EXPECT_LT(std::fabs(cents), 8.0) << c.name << " at MIDI " << midi << " plays " << measured << " Hz";
    }
  }
}

TEST(Instruments, NotesEndSilent) {
  const Mono notes[] = {Pluck(kRate, 440, 1.0f, 0.5f, 3), Pad(kRate, 220, 0.5f, 0.3f, 3),   Brass(kRate, 330, 0.5f, 0.5f),
                        Bass(kRate, 110, 0.5f, 0.5f),      Lead(kRate, 660, 0.5f),             Electric_Piano(kRate, 440, 0.5f),
                        Bell(kRate, 880, 0.3f)};
  for (const Mono& note : notes) {
    float tail = 0;
    // The last 200 samples are about 4.5 ms. A note must be at least that long, or the unsigned
    // start index wraps.
    for (size_t i = note.size() - 200; i < note.size(); ++i) tail = std::max(tail, std::fabs(note[i]));
    EXPECT_LT(tail, 0.003f) << "a note cut short would click";
  }
}

TEST(Oscillators, SawAndSquareStayInRange) {
  for (float hz : {55.0f, 880.0f, 7040.0f}) {
    float saw = 0, square = 0, peak = 0;
    const float dt = hz / kRate;
    for (int i = 0; i < kRate / 10; ++i) {
      peak = std::max(peak, std::fabs(Saw(Advance_Phase(saw, dt), dt)));
      peak = std::max(peak, std::fabs(Square(Advance_Phase(square, dt), dt)));
    }
    // The ceiling leaves room for some overshoot past 1, and the floor fails if both waveforms are
    // silent or far too weak.
    EXPECT_LE(peak, 1.3f) << hz;
    EXPECT_GE(peak, 0.9f) << hz;
  }
}

}  // namespace
}  // namespace sortie::test
