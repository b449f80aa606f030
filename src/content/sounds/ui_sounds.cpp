// Menu and window sounds: short, soft and bright, so they sit over music.
#include <cmath>

#include "content/sounds/effect_rate.h"
#include "content/sounds/sound_builders.h"
#include "content/sounds/sound_effects.h"
#include "content/sounds/synth/envelopes.h"
#include "content/sounds/synth/filters.h"
#include "content/sounds/synth/instruments.h"
#include "content/sounds/synth/noise.h"
#include "content/sounds/synth/oscillators.h"

namespace sortie::content {
namespace {
using namespace synth;

// A falling sine makes the body of the click and a burst of filtered noise its edge. The noise
// dies with a 2 ms time constant, so it colours only the very start.
Audio_Clip_Ref Build_Click() {
  Sound_Buffer out = Effect_Buffer(0.08);
  Noise noise(0xC11C);
  Svf tick;
  tick.Set(4500, 0.3f, kEffect_Rate);
  float phase = 0;
  for (size_t i = 0; i < out.Frames(); ++i) {
    // The pitch starts at 1250 + 900 = 2150 Hz and settles towards 1250; after 6 ms it is near
    // 1581 Hz. The phase is carried from sample to sample, so the changing pitch makes no jumps in
    // the wave.
    const float t = float(i) * kEffect_Dt;
    const float tone = Sine(Advance_Phase(phase, (1250.0f + 900.0f * std::exp(-t / 0.006f)) * kEffect_Dt)) *
                       Hit_Envelope(t, 0.0008f, 0.014f);
    out.At(i, 0) = tone + tick.Band(noise.White()) * std::exp(-t / 0.002f) * 0.6f;
  }
  out.Normalize(0.6f);
  // Fading after Normalize brings the last frame to exactly 0, whatever the decays have left
  // there.
  out.Fade_Out(0.01f);
  return out.To_Clip("UI_Click");
}

// Two quick chimes, up for yes and down for back.
Audio_Clip_Ref Two_Chimes(const char* name, float firstNote, float secondNote, float level) {
  Sound_Buffer out = Effect_Buffer(0.5);
  out.Mix_In(0.0, Bell(kEffect_Rate, Note_Hz(firstNote), 0.12f, 1.0f, 1.2f), 0.7f);
  out.Mix_In(0.075, Bell(kEffect_Rate, Note_Hz(secondNote), 0.18f, 1.0f, 1.2f), 0.8f);
  // Twelve semitones up is one octave. This faint layer starts with the second chime, so it
  // brightens that note and is not heard as a third one.
  out.Mix_In(0.075, Bell(kEffect_Rate, Note_Hz(secondNote + 12), 0.08f, 3.5f, 1.0f), 0.15f);
  out.Normalize(level);
  out.Fade_Out(0.05f);
  return out.To_Clip(name);
}

Audio_Clip_Ref Build_Change() {
  Sound_Buffer out = Effect_Buffer(0.2);
  Noise noise(0xC4A);
  Svf swish;
  float phase = 0;
  for (size_t i = 0; i < out.Frames(); ++i) {
    const float t = float(i) * kEffect_Dt;
    // The filter is set again for every sample because its frequency climbs by 20000 Hz a second:
    // 1200 Hz at the start, 3600 Hz after 0.12 s.
    swish.Set(1200.0f + 20000.0f * t, 0.4f, kEffect_Rate);
    // This Bell takes one argument and serves as a gain over time, with 1 falling at 120 ms; the
    // chimes use the overload that returns a whole sound.
    const float air = swish.Band(noise.White()) * Bell(t / 0.12f);
    const float tick = Sine(Advance_Phase(phase, 1600.0f * kEffect_Dt)) * Hit_Envelope(t, 0.0008f, 0.012f);
    out.At(i, 0) = air * 0.6f + tick * 0.7f;
  }
  out.Normalize(0.55f);
  out.Fade_Out(0.02f);
  return out.To_Clip("UI_Change");
}

Audio_Clip_Ref Build_Window_Open() {
  Sound_Buffer out = Effect_Buffer(0.6);
  Noise noise(0x0BE2);
  Svf swoosh;
  for (size_t i = 0; i < out.Frames(); ++i) {
    const float t = float(i) * kEffect_Dt;
    // Rises from 350 to 2950 Hz in 0.28 s, passing 1650 Hz halfway; the min holds it there
    // afterwards.
    swoosh.Set(350.0f + 2600.0f * std::min(1.0f, t / 0.28f), 0.45f, kEffect_Rate);
    out.At(i, 0) = swoosh.Band(noise.Pink() * 2.0f) * Bell(t / 0.32f) * 0.7f;
  }
  // Mixed in before Normalize, so the balance of chime and swoosh stays the same whatever peak is
  // chosen.
  out.Mix_In(0.2, Bell(kEffect_Rate, Note_Hz(81), 0.2f, 3.5f, 1.2f), 0.35f);  // A5
  out.Normalize(0.6f);
  out.Fade_Out(0.05f);
  return out.To_Clip("Window_Open");
}
}  // namespace

Audio_Clip_Ref Build_UI_Click_Sound() { return Build_Click(); }

Audio_Clip_Ref UI_Click_Sound() {
  // The static is built by the first call only, which pays for the whole synthesis; later calls
  // return the same clip. Build_UI_Click_Sound makes a new one each time.
  static const Audio_Clip_Ref clip = Build_UI_Click_Sound();
  return clip;
}

Audio_Clip_Ref Build_UI_Confirm_Sound() { return Two_Chimes("UI_Confirm", 88, 95, 0.7f); }  // E6, B6

Audio_Clip_Ref UI_Confirm_Sound() {
  static const Audio_Clip_Ref clip = Build_UI_Confirm_Sound();
  return clip;
}

// Falls by the seven semitones that the confirm sound rises, and peaks a little lower.
Audio_Clip_Ref Build_UI_Back_Sound() { return Two_Chimes("UI_Back", 83, 76, 0.6f); }  // B5, E5

Audio_Clip_Ref UI_Back_Sound() {
  static const Audio_Clip_Ref clip = Build_UI_Back_Sound();
  return clip;
}

Audio_Clip_Ref Build_UI_Change_Sound() { return Build_Change(); }

Audio_Clip_Ref UI_Change_Sound() {
  static const Audio_Clip_Ref clip = Build_UI_Change_Sound();
  return clip;
}

Audio_Clip_Ref Build_Window_Open_Sound() { return Build_Window_Open(); }

Audio_Clip_Ref Window_Open_Sound() {
  static const Audio_Clip_Ref clip = Build_Window_Open_Sound();
  return clip;
}

}  // namespace sortie::content
