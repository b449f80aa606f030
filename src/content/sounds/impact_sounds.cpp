// Things breaking and striking: an explosion (a crack, a falling boom, a roar
// that closes down and crackling debris), a bullet's metallic hit and a splash.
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

// Every layer is computed per frame from the time t and summed. Filters with a fixed tuning are
// set once before the loop; only the roar's is retuned on each frame.
Audio_Clip_Ref Build_Explosion() {
  Sound_Buffer out = Effect_Buffer(3.0);
  Noise noise(0xB00);
  Svf crackFilter, roarFilter, debrisFilter, rumbleFilter;
  crackFilter.Set(1800, 0.1f, kEffect_Rate);
  debrisFilter.Set(1500, 0.3f, kEffect_Rate);
  rumbleFilter.Set(120, 0.15f, kEffect_Rate);
  float boom = 0, echoBoom = 0;
  // Debris follows debrisTarget, which a random draw kicks up. Just after 0.04 s the chance is
  // about 0.0023 per frame, or some 100 crackles a second, and it fades from there.
  float debris = 0, debrisTarget = 0;
  for (size_t i = 0; i < out.Frames(); ++i) {
    const float t = float(i) * kEffect_Dt;
    const float w = noise.White();
    const float crack = crackFilter.High(w) * std::exp(-t / 0.012f) * 0.7f;
    // The boom drops from 107 Hz towards 32 Hz; after 0.09 s it is near 60 Hz.
    const float boomHz = 32.0f + 75.0f * std::exp(-t / 0.09f);
    const float low = Sine(Advance_Phase(boom, boomHz * kEffect_Dt)) * Hit_Envelope(t, 0.003f, 0.38f);
    // A second, smaller burst just after the first gives it weight.
    const float t2 = t - 0.14f;
    // The test on t2 also holds echoBoom still until 0.14 s, so the burst starts from phase zero.
    // Without it the exponential would be above 1 early on and the pitch far over its intended 80
    // Hz start.
    const float second = t2 > 0 ? Sine(Advance_Phase(echoBoom, (40.0f + 40.0f * std::exp(-t2 / 0.08f)) * kEffect_Dt)) *
                                      Hit_Envelope(t2, 0.004f, 0.3f) * 0.5f
                                : 0.0f;
    // The roar closes down as the fireball cools.
    roarFilter.Set(260.0f + 3600.0f * std::exp(-t / 0.4f), 0.2f, kEffect_Rate);
    const float roar = roarFilter.Low(noise.Pink() * 3.0f) * Hit_Envelope(t, 0.005f, 0.8f);
    const float rumble = rumbleFilter.Low(noise.Brown()) * Hit_Envelope(t, 0.08f, 1.2f) * 1.4f;
    // Debris: sparse crackles, thinning out as it falls; each eases in so it ticks, not clicks.
    if (t > 0.04f && noise.Unit() < 0.0025f * std::exp(-t / 0.45f)) debrisTarget = 0.3f + 0.7f * noise.Unit();
    // The level closes 5% of the gap each frame, a rise of about half a millisecond, while the
    // target shrinks by 0.6% a frame and dies away over a few milliseconds.
    debris += (debrisTarget - debris) * 0.05f;
    debrisTarget *= 0.994f;
    const float crackle = debrisFilter.Band(w) * debris * 0.9f;
    // Rumble and crackle are added after the soft clip, so the loud opening layers don't squash
    // them.
    out.At(i, 0) = Soft_Clip((crack + low * 1.1f + second + roar) * 1.1f) + rumble + crackle;
  }
  out.Normalize(0.95f);
  out.Fade_Out(0.4f);
  return out.To_Clip("Explosion");
}

Audio_Clip_Ref Build_Hit() {
  Sound_Buffer out = Effect_Buffer(0.4);
  Noise noise(0x417);
  // A struck panel rings at a few inharmonic modes.
  const float modes[] = {1870, 2730, 3990, 5260, 6810};
  // Levels, decays and phases share the index of modes, so all need the same five entries as the
  // loop below. Higher modes are quieter and die sooner.
  const float levels[] = {1.0f, 0.75f, 0.55f, 0.35f, 0.2f};
  const float decays[] = {0.075f, 0.055f, 0.04f, 0.028f, 0.02f};
  float phases[5] = {};
  Svf tick;
  tick.Set(5000, 0.1f, kEffect_Rate);
  float thunk = 0;
  for (size_t i = 0; i < out.Frames(); ++i) {
    const float t = float(i) * kEffect_Dt;
    float ring = 0;
    for (int k = 0; k < 5; ++k)
      ring += levels[k] * Sine(Advance_Phase(phases[k], modes[k] * kEffect_Dt)) * std::exp(-t / decays[k]);
    const float click = tick.High(noise.White()) * std::exp(-t / 0.003f);
    // The body falls from 200 Hz to 110 Hz within a few hundredths of a second, which makes it a
    // knock and not a note.
    const float body = Sine(Advance_Phase(thunk, (110.0f + 90.0f * std::exp(-t / 0.01f)) * kEffect_Dt)) *
                       Hit_Envelope(t, 0.001f, 0.03f);
    // The ring already decays mode by mode, so its envelope with a 10 s decay serves only as a 0.8
    // ms attack in this 0.4 s clip.
    out.At(i, 0) = Soft_Clip(ring * 0.45f * Hit_Envelope(t, 0.0008f, 10.0f) + click * 0.9f + body * 0.8f);
  }
  out.Normalize(0.85f);
  out.Fade_Out(0.05f);
  return out.To_Clip("Hit");
}

Audio_Clip_Ref Build_Splash() {
  Sound_Buffer out = Effect_Buffer(1.5);
  Noise noise(0x5A1);
  Svf spray, impact, rain;
  impact.Set(1800, 0.1f, kEffect_Rate);
  rain.Set(3200, 0.1f, kEffect_Rate);
  float plunk = 0;
  for (size_t i = 0; i < out.Frames(); ++i) {
    const float t = float(i) * kEffect_Dt;
    const float w = noise.White();
    // The spray darkens as it spreads: its centre slides from 3600 Hz to 1400 Hz, so the filter
    // must be set again on each frame.
    spray.Set(1400.0f + 2200.0f * std::exp(-t / 0.15f), 0.2f, kEffect_Rate);
    const float sheet = spray.Band(w) * Hit_Envelope(t, 0.012f, 0.3f) * 1.6f;
    const float hit = impact.Low(w) * Hit_Envelope(t, 0.002f, 0.05f);
    // The falling water draws its own noise instead of reusing w, so it doesn't move in step with
    // the sheet. Subtracting 0.2 puts its attack 0.2 s into the clip.
    const float fall = rain.Band(noise.White()) * Hit_Envelope(t - 0.2f, 0.15f, 0.3f) * 0.3f;
    const float low = Sine(Advance_Phase(plunk, (85.0f + 60.0f * std::exp(-t / 0.02f)) * kEffect_Dt)) *
                      Hit_Envelope(t, 0.002f, 0.08f);
    out.At(i, 0) = sheet + hit * 0.8f + fall + low * 0.9f;
  }
  // Droplets: short rising chirps, fewer and softer as the water settles.
  for (int k = 0; k < 48; ++k) {
    // The power crowds the drops towards the start: a draw of 0.5 gives 0.33, so the drop lands at
    // about 0.34 s and not at 0.49 s. The latest one starts by 0.94 s and fits the buffer.
    const float at = 0.04f + 0.9f * std::pow(noise.Unit(), 1.6f);
    const float from = noise.Range(500, 1500);
    // Besides the random level, later drops are softer: one at 0.34 s keeps about half.
    const float level = noise.Range(0.12f, 0.35f) * std::exp(-at / 0.5f);
    std::vector<float> drop(size_t(0.03f * kEffect_Rate));
    float phase = 0;
    for (size_t i = 0; i < drop.size(); ++i) {
      const float t = float(i) * kEffect_Dt;
      // The pitch climbs to 2.8 times its start over the 30 ms, so a 1000 Hz drop ends near 2800
      // Hz.
      drop[i] = Sine(Advance_Phase(phase, from * (1.0f + 60.0f * t) * kEffect_Dt)) * Hit_Envelope(t, 0.001f, 0.007f);
    }
    out.Mix_In(at, drop, level);
  }
  // Scaling waits until the drops are mixed in, so the peak covers them too.
  out.Normalize(0.85f);
  out.Fade_Out(0.2f);
  return out.To_Clip("Splash");
}
}  // namespace

Audio_Clip_Ref Build_Explosion_Sound() { return Build_Explosion(); }

Audio_Clip_Ref Explosion_Sound() {
  // Callers after the first get this same clip, whereas Build_Explosion_Sound synthesises the
  // whole three seconds again.
  static const Audio_Clip_Ref clip = Build_Explosion_Sound();
  return clip;
}

Audio_Clip_Ref Build_Hit_Sound() { return Build_Hit(); }

Audio_Clip_Ref Hit_Sound() {
  static const Audio_Clip_Ref clip = Build_Hit_Sound();
  return clip;
}

Audio_Clip_Ref Build_Splash_Sound() { return Build_Splash(); }

Audio_Clip_Ref Splash_Sound() {
  static const Audio_Clip_Ref clip = Build_Splash_Sound();
  return clip;
}

}  // namespace sortie::content
