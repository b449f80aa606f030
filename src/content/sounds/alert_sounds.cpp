// Warnings in flight: a shell whizzing past, the overheating alarm, and the
// menus' warning tone.
#include <cmath>

#include "content/sounds/effect_rate.h"
#include "content/sounds/sound_builders.h"
#include "content/sounds/sound_effects.h"
#include "content/sounds/synth/envelopes.h"
#include "content/sounds/synth/filters.h"
#include "content/sounds/synth/noise.h"
#include "content/sounds/synth/oscillators.h"

namespace sortie::content {
namespace {
using namespace synth;

// Each frame mixes filtered pink noise with a faint sine. One 0 to 1 curve, past, pulls both
// pitches down while approach sets their shared loudness, so the sweep and the swell stay centred
// on passAt.
Audio_Clip_Ref Build_Near_Miss() {
  Sound_Buffer out = Effect_Buffer(0.8);
  Noise noise(0x2155);
  Svf rush;
  float whistle = 0;
  const float passAt = 0.28f;
  for (size_t i = 0; i < out.Frames(); ++i) {
    const float t = float(i) * kEffect_Dt;
    // Doppler: high while it closes, dropping as it goes past.
    const float past = 0.5f * (1.0f + std::tanh((t - passAt) / 0.045f));
    // The rush falls from 2600 Hz to 700 Hz. At passAt the tanh is 0 and past is 0.5, giving 1650
    // Hz.
    rush.Set(2600.0f - 1900.0f * past, 0.55f, kEffect_Rate);
    // Both branches equal 1 at passAt, so the level has no step there. Halfway in, at 0.14 s, it
    // is only 0.5 to the power 2.5, about 0.18.
    const float approach = t < passAt ? std::pow(t / passAt, 2.5f) : std::exp(-(t - passAt) / 0.11f);
    const float air = rush.Band(noise.Pink() * 2.0f) * approach;
    // The phase is carried from frame to frame because the pitch keeps changing; working it out
    // afresh from t would make the wave jump.
    const float tone = Sine(Advance_Phase(whistle, (1750.0f - 800.0f * past) * kEffect_Dt)) * approach * 0.12f;
    out.At(i, 0) = air + tone;
  }
  out.Normalize(0.8f);
  out.Fade_Out(0.05f);
  return out.To_Clip("Near_Miss");
}

// Beeps of a soft square tone, each with clean edges.
void Add_Beep(Sound_Buffer& out, float start, float length, float hz, float level) {
  // The extra 30 ms holds the release, which is five time constants of 6 ms, so the beep is down
  // to under 1% where the array ends.
  std::vector<float> beep(size_t((length + 0.03f) * kEffect_Rate));
  float a = 0, b = 0.5f;
  Svf soften;
  soften.Set(3200, 0.1f, kEffect_Rate);
  for (size_t i = 0; i < beep.size(); ++i) {
    const float t = float(i) * kEffect_Dt;
    float env = std::min(1.0f, t / 0.004f);
    if (t > length) env *= std::exp(-(t - length) / 0.006f);
    // The second square is 0.4% sharper, half as loud and starts half a cycle away, so the pair
    // beats slowly: at 1175 Hz about 4.7 times a second.
    const float s = Square(Advance_Phase(a, hz * kEffect_Dt), hz * kEffect_Dt) +
                    0.5f * Square(Advance_Phase(b, hz * 1.004f * kEffect_Dt), hz * 1.004f * kEffect_Dt);
    beep[i] = soften.Low(s * 0.5f) * env;
  }
  out.Mix_In(start, beep, level);
}

Audio_Clip_Ref Build_Overheat_Alarm() {
  // The last beep ends at 0.44 + 0.22 + 0.03 = 0.69 s, inside the buffer; longer or later beeps
  // need a longer one.
  Sound_Buffer out = Effect_Buffer(0.85);
  const float high = Note_Hz(86), low = Note_Hz(81);  // D6 and A5
  Add_Beep(out, 0.00f, 0.13f, high, 1.0f);
  Add_Beep(out, 0.22f, 0.13f, low, 1.0f);
  Add_Beep(out, 0.44f, 0.22f, high, 1.0f);
  out.Normalize(0.75f);
  return out.To_Clip("Overheat_Alarm");
}

Audio_Clip_Ref Build_Warning() {
  Sound_Buffer out = Effect_Buffer(0.75);
  Add_Beep(out, 0.0f, 0.2f, Note_Hz(69), 1.0f);    // A4
  Add_Beep(out, 0.27f, 0.32f, Note_Hz(64), 1.0f);  // E4
  out.Normalize(0.7f);
  return out.To_Clip("Warning");
}
}  // namespace

Audio_Clip_Ref Build_Near_Miss_Sound() { return Build_Near_Miss(); }

Audio_Clip_Ref Near_Miss_Sound() {
  // A local static is built once, on the first call, even if several threads ask together.
  static const Audio_Clip_Ref clip = Build_Near_Miss_Sound();
  return clip;
}

Audio_Clip_Ref Build_Overheat_Alarm_Sound() { return Build_Overheat_Alarm(); }

Audio_Clip_Ref Overheat_Alarm_Sound() {
  static const Audio_Clip_Ref clip = Build_Overheat_Alarm_Sound();
  return clip;
}

Audio_Clip_Ref Build_Warning_Sound() { return Build_Warning(); }

Audio_Clip_Ref Warning_Sound() {
  static const Audio_Clip_Ref clip = Build_Warning_Sound();
  return clip;
}

}  // namespace sortie::content
