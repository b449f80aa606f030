// Guns: a sharp crack over a short, punchy body, with a little of the air's
// echo behind it. The cannon is the same recipe, deeper and longer.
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

struct Shot_Recipe {
  float seconds;
  float crackDecay;                                 // the supersonic crack
  float barkHz, barkDecay;                          // the muzzle blast's middle
  float thumpFrom, thumpTo, thumpDrop, thumpDecay;  // the low punch, its pitch falling
  float tailCutoff, tailDecay;                      // the air's echo
  float tailLevel;
  float drive;
};

// One shot into `out` from `start` seconds, at `level`.
void Add_Shot(Sound_Buffer& out, float start, float level, const Shot_Recipe& r, uint32_t seed) {
  Noise noise(seed);
  Svf crackFilter, barkFilter, tailFilter;
  crackFilter.Set(2500, 0.1f, kEffect_Rate);
  barkFilter.Set(r.barkHz, 0.35f, kEffect_Rate);
  float thump = 0, click = 0;
  const long long first = out.Frame_At(start);
  for (long long i = 0; first + i < (long long)out.Frames(); ++i) {
    const float t = float(i) * kEffect_Dt;
    const float w = noise.White();
    const float crack = crackFilter.High(w) * std::exp(-t / r.crackDecay);
    const float bark = barkFilter.Band(w) * Hit_Envelope(t, 0.0005f, r.barkDecay) * 2.0f;
    const float f = r.thumpTo + (r.thumpFrom - r.thumpTo) * std::exp(-t / r.thumpDrop);
    const float body = Sine(Advance_Phase(thump, f * kEffect_Dt)) * Hit_Envelope(t, 0.001f, r.thumpDecay);
    tailFilter.Set(r.tailCutoff * (0.4f + 0.6f * std::exp(-t / 0.2f)), 0.05f, kEffect_Rate);
    const float tail = tailFilter.Low(noise.Pink()) * Hit_Envelope(t - 0.004f, 0.01f, r.tailDecay) * r.tailLevel;
    const float mech = Sine(Advance_Phase(click, 3300.0f * kEffect_Dt)) * std::exp(-t / 0.0015f) * 0.3f;
    const float s = Soft_Clip((crack * 0.9f + bark + body * 1.1f + mech) * r.drive) + tail;
    out.Add(first + i, 0, s * level);
  }
}

Audio_Clip_Ref Build_Gun() {
  const Shot_Recipe gun{0.5f, 0.006f, 1100, 0.028f, 210, 70, 0.012f, 0.045f, 1400, 0.11f, 1.4f, 1.6f};
  Sound_Buffer out = Effect_Buffer(gun.seconds);
  // Guns in each wing fire together, a hair apart: one thick crack.
  Add_Shot(out, 0.0f, 1.0f, gun, 11);
  Add_Shot(out, 0.006f, 0.7f, gun, 12);
  out.Normalize(0.9f);
  out.Fade_Out(0.05f);
  return out.To_Clip("Gun");
}

Audio_Clip_Ref Build_Cannon() {
  const Shot_Recipe cannon{1.3f, 0.01f, 520, 0.07f, 140, 38, 0.03f, 0.16f, 1100, 0.33f, 2.2f, 1.8f};
  Sound_Buffer out = Effect_Buffer(cannon.seconds);
  Add_Shot(out, 0.0f, 1.0f, cannon, 21);
  out.Normalize(0.92f);
  out.Fade_Out(0.2f);
  return out.To_Clip("Cannon");
}
}  // namespace

Audio_Clip_Ref Build_Gun_Sound() { return Build_Gun(); }

Audio_Clip_Ref Gun_Sound() {
  static const Audio_Clip_Ref clip = Build_Gun_Sound();
  return clip;
}

Audio_Clip_Ref Build_Cannon_Sound() { return Build_Cannon(); }

Audio_Clip_Ref Cannon_Sound() {
  static const Audio_Clip_Ref clip = Build_Cannon_Sound();
  return clip;
}

}  // namespace sortie::content
