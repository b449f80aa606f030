// The aircraft's engine: a loop the flight control pitches up with the
// throttle. Every partial fits a whole number of cycles into the loop and
// every noise is filtered round the loop, so it repeats without a seam.
#include <cmath>
#include <numbers>
#include <vector>

#include "content/sounds/effect_rate.h"
#include "content/sounds/sound_builders.h"
#include "content/sounds/sound_effects.h"
#include "content/sounds/synth/filters.h"
#include "content/sounds/synth/noise.h"
#include "content/sounds/synth/oscillators.h"
#include "content/sounds/synth/periodic.h"

namespace sortie::content {
namespace {
using namespace synth;

constexpr double kLoop_Seconds = 3.0;
constexpr double kTwo_Pi_D = 2.0 * std::numbers::pi;

// The propeller's blade-pass buzz: a rich harmonic series rolled off above
// about 900 Hz, in one period.
Wave_Table Propeller_Period(Noise& noise) {
  std::vector<float> period(2048);
  for (int h = 1; h <= 40; ++h) {
    const float level = std::pow(float(h), -1.1f) / (1.0f + std::pow(float(h) * 74.0f / 900.0f, 2.0f));
    const float offset = noise.Unit();
    for (size_t i = 0; i < period.size(); ++i)
      period[i] += level * std::sin(kTwo_Pi * (float(h) * float(i) / float(period.size()) + offset));
  }
  return Wave_Table(std::move(period));
}

// One exhaust pop: a short resonant bark with a puff of noise.
std::vector<float> Exhaust_Pulse(Noise& noise) {
  std::vector<float> pulse(size_t(0.03f * kEffect_Rate));
  Svf puff;
  puff.Set(700, 0.3f, kEffect_Rate);
  for (size_t i = 0; i < pulse.size(); ++i) {
    const float t = float(i) * kEffect_Dt;
    const float bark = std::sin(kTwo_Pi * 290.0f * t) * std::exp(-t / 0.005f);
    pulse[i] = bark * 0.8f + puff.Band(noise.White()) * std::exp(-t / 0.004f) * 1.5f;
  }
  return pulse;
}

Audio_Clip_Ref Build() {
  Sound_Buffer out(kEffect_Rate, 1, kLoop_Seconds, true);
  const size_t n = out.Frames();
  Noise noise(0x5EED01);

  // Propeller: two layers a third of a hertz apart, so the drone slowly beats.
  const Wave_Table prop = Propeller_Period(noise);
  const double propHz[] = {Whole_Cycles_Hz(74.0, kLoop_Seconds), Whole_Cycles_Hz(74.4, kLoop_Seconds)};
  const double slapHz = Whole_Cycles_Hz(2.0, kLoop_Seconds);
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / kEffect_Rate;
    const float slap = 1.0f + 0.18f * float(std::sin(kTwo_Pi_D * slapHz * t));
    out.At(i, 0) += (prop.At(propHz[0] * t) + 0.6f * prop.At(propHz[1] * t + 0.3)) * 0.4f * slap;
  }

  // Exhaust: a pop per firing, each a little different in strength and time.
  std::vector<std::vector<float>> pulses;
  for (int k = 0; k < 6; ++k) pulses.push_back(Exhaust_Pulse(noise));
  const int firings = int(std::round(111.0 * kLoop_Seconds));
  for (int k = 0; k < firings; ++k) {
    const double at = kLoop_Seconds * double(k) / firings + noise.Range(-0.0003f, 0.0003f);
    const float strength = 0.75f + 0.5f * noise.Unit();
    out.Mix_In(at, pulses[size_t(k) % pulses.size()], 0.28f * strength);
  }

  // Air over the airframe and a low rumble, both noise filtered round the loop.
  std::vector<float> white(n), brown(n);
  for (size_t i = 0; i < n; ++i) {
    white[i] = noise.Pink();
    brown[i] = noise.Brown();
  }
  Svf airBand;
  airBand.Set(1100, 0.15f, kEffect_Rate);
  One_Pole airTop;
  airTop.Set_Cutoff(4000, kEffect_Rate);
  const auto air = Process_Periodic(white, [&](float x) { return airTop.Low(airBand.Band(x)); });
  Svf rumbleLow;
  rumbleLow.Set(95, 0.1f, kEffect_Rate);
  Dc_Blocker rumbleDc;
  const auto rumble = Process_Periodic(brown, [&](float x) { return rumbleDc.Process(rumbleLow.Low(x)); });

  // The supercharger's faint whine, wavering twice a loop.
  const double whineHz = Whole_Cycles_Hz(1870.0, kLoop_Seconds);
  const double waverHz = Whole_Cycles_Hz(0.67, kLoop_Seconds);
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / kEffect_Rate;
    const double phase = whineHz * t - 4.0 * std::cos(kTwo_Pi_D * waverHz * t) / (kTwo_Pi_D * waverHz);
    const float whine = float(std::sin(kTwo_Pi_D * phase));
    out.At(i, 0) += air[i] * 0.5f + rumble[i] * 0.9f + whine * 0.018f;
  }

  // Centre it: a loop that sits off zero would thump when it starts.
  double mean = 0;
  for (size_t i = 0; i < n; ++i) mean += out.At(i, 0);
  mean /= double(n);
  for (size_t i = 0; i < n; ++i) out.At(i, 0) = Soft_Clip((out.At(i, 0) - float(mean)) * 1.2f);
  out.Normalize(0.7f);
  return out.To_Clip("Engine_Loop");
}
}  // namespace

Audio_Clip_Ref Build_Engine_Loop_Sound() { return Build(); }

Audio_Clip_Ref Engine_Loop_Sound() {
  static const Audio_Clip_Ref clip = Build_Engine_Loop_Sound();
  return clip;
}

}  // namespace sortie::content
