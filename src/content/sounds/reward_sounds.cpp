// Scoring and achievement sounds: bells and chimes, brighter the better the
// news; a muted fall for an achievement missed.
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "content/sounds/effect_rate.h"
#include "content/sounds/sound_builders.h"
#include "content/sounds/sound_effects.h"
#include "content/sounds/synth/drums.h"
#include "content/sounds/synth/envelopes.h"
#include "content/sounds/synth/filters.h"
#include "content/sounds/synth/instruments.h"
#include "content/sounds/synth/oscillators.h"
#include "content/sounds/synth/reverb.h"

namespace sortie::content {
namespace {
using namespace synth;

// Glassy bells one after another, `gap` seconds apart.
void Add_Arpeggio(Sound_Buffer& out, double start, double gap, std::initializer_list<float> notes, float decay,
                  float level) {
  // Each note is two bells at one pitch, the second at half level with a decay half as long again,
  // so a softer ring outlasts the strike. A gap of 0 leaves every note at start and makes a chord;
  // a gap of 0.07 puts five notes at 0, 0.07, 0.14, 0.21 and 0.28 s.
  double at = start;
  for (float note : notes) {
    out.Mix_In(at, Bell(kEffect_Rate, Note_Hz(note), decay, 3.5f, 1.6f), level);
    out.Mix_In(at, Bell(kEffect_Rate, Note_Hz(note), decay * 1.5f, 1.0f, 0.8f), level * 0.5f);
    at += gap;
  }
}

// The shared last steps for most sounds here, to be called once everything is mixed in. The order
// matters: reverb changes the level, so the peak is set after it, and the fade comes last to close
// the tail that the buffer's end cuts. A reverb of 0 skips that step.
Audio_Clip_Ref Finish(Sound_Buffer& out, const char* name, float peak, float reverb) {
  if (reverb > 0) Add_Reverb(out, {0.6f, 0.5f, reverb, 1.0f});
  out.Normalize(peak);
  out.Fade_Out(0.08f);
  return out.To_Clip(name);
}

Audio_Clip_Ref Build_Scored() {
  Sound_Buffer out = Effect_Buffer(0.7);
  // A short low thump under the bells gives the kill message weight; 0.15 s is two and a half
  // times its 0.06 s decay.
  Mono thump(size_t(0.15f * kEffect_Rate));
  float phase = 0;
  for (size_t i = 0; i < thump.size(); ++i) {
    const float t = float(i) * kEffect_Dt;
    // The pitch falls from 120 Hz to 50 Hz, with the phase carried along so that the sweep stays
    // smooth.
    thump[i] = Sine(Advance_Phase(phase, (50.0f + 70.0f * std::exp(-t / 0.02f)) * kEffect_Dt)) *
               Hit_Envelope(t, 0.001f, 0.06f);
  }
  out.Mix_In(0, thump, 0.8f);
  Add_Arpeggio(out, 0.0, 0.0, {86, 93}, 0.22f, 0.5f);  // D6 and A6 together
  return Finish(out, "Scored", 0.8f, 0.15f);
}

// This one stays dry and doesn't go through Finish, since its tones bring their own attack and
// release and end at 0.165 s, before the buffer does.
Audio_Clip_Ref Build_Count() {
  Sound_Buffer out = Effect_Buffer(0.2);
  // A coin: a short note and a higher one that rings a little.
  for (auto [start, note, length] : {std::tuple{0.0f, 91.0f, 0.035f}, std::tuple{0.035f, 96.0f, 0.11f}}) {
    const float hz = Note_Hz(note);
    // The 20 ms beyond length leaves room for the release. The first note's release begins at
    // 0.035 s, just as the second note enters, so the two overlap without a gap.
    Mono tone(size_t((length + 0.02f) * kEffect_Rate));
    float phase = 0;
    // Declared inside the loop so that each note starts with a fresh filter and carries nothing
    // over from the one before.
    Svf soften;
    soften.Set(5000, 0.1f, kEffect_Rate);
    for (size_t i = 0; i < tone.size(); ++i) {
      const float t = float(i) * kEffect_Dt;
      // Three factors: a 2 ms attack, a release that begins at length, and a steady decay
      // throughout that lets the longer second note ring down to about a quarter before its
      // release.
      const float env =
          std::min(1.0f, t / 0.002f) * (t > length ? std::exp(-(t - length) / 0.005f) : 1.0f) * std::exp(-t / 0.08f);
      tone[i] = soften.Low(Square(Advance_Phase(phase, hz * kEffect_Dt), hz * kEffect_Dt)) * env;
    }
    out.Mix_In(start, tone, 0.5f);
  }
  out.Normalize(0.55f);
  return out.To_Clip("Count");
}

Audio_Clip_Ref Build_Unlocked() {
  Sound_Buffer out = Effect_Buffer(1.6);
  Add_Arpeggio(out, 0.0, 0.07, {79, 83, 86, 91, 95}, 0.4f, 0.5f);  // G5 B5 D6 G6 B6
  // The echo is added before Finish, so the reverb blurs the repeats as well and the peak takes
  // them into account.
  Add_Echo(out, 0.16f, 0.35f, 0.35f);
  return Finish(out, "Unlocked", 0.8f, 0.3f);
}

Audio_Clip_Ref Build_Achievement_New() {
  Sound_Buffer out = Effect_Buffer(1.1);
  Add_Arpeggio(out, 0.0, 0.06, {84, 88, 91, 96}, 0.35f, 0.5f);  // C6 E6 G6 C7
  return Finish(out, "Achievement_New", 0.8f, 0.25f);
}

Audio_Clip_Ref Build_Achievement_Stay() {
  Sound_Buffer out = Effect_Buffer(0.7);
  Add_Arpeggio(out, 0.0, 0.0, {79, 86}, 0.25f, 0.5f);  // G5 and D6
  // Struck together and set to a lower peak than a new achievement, 0.6 against 0.8, so the lesser
  // news sounds quieter.
  return Finish(out, "Achievement_Stay", 0.6f, 0.2f);
}

Audio_Clip_Ref Build_Achievement_Failed() {
  Sound_Buffer out = Effect_Buffer(0.6);
  // Muted, falling a major third: E4 to C4.
  out.Mix_In(0.0, Bell(kEffect_Rate, Note_Hz(64), 0.08f, 1.0f, 0.6f), 0.7f);
  // The second bell enters at 0.11 s, over the tail of the first, and rings longer; the tom below
  // shares its start to mark the landing.
  out.Mix_In(0.11, Bell(kEffect_Rate, Note_Hz(60), 0.14f, 1.0f, 0.6f), 0.8f);
  out.Mix_In(0.11, Tom(kEffect_Rate, 110, 3), 0.25f);
  return Finish(out, "Achievement_Failed", 0.6f, 0.1f);
}

Audio_Clip_Ref Build_Achievement_Completed() {
  Sound_Buffer out = Effect_Buffer(2.6);
  // Seven notes 0.05 s apart start from 0 to 0.30 s, so the run leads straight into the brass,
  // crash and timpani at 0.36 s. Changing the gap or the number of notes means moving those three
  // as well.
  Add_Arpeggio(out, 0.0, 0.05, {72, 76, 79, 84, 88, 91, 96}, 0.4f, 0.35f);
  for (float note : {60.0f, 64.0f, 67.0f, 72.0f})
    out.Mix_In(0.36, Brass(kEffect_Rate, Note_Hz(note), 0.9f, 0.7f), 0.22f);
  out.Mix_In(0.36, Crash(kEffect_Rate, 5), 0.25f);
  out.Mix_In(0.36, Timpani(kEffect_Rate, Note_Hz(36), 0.5f, 6), 0.5f);
  return Finish(out, "Achievement_Completed", 0.9f, 0.3f);
}

Audio_Clip_Ref Build_Mission_Completed() {
  // The chord needs room after the hit at 0.33 s: brass and bass are asked for 1.7 s, and the rest
  // of the buffer is left for the cymbal and the reverb.
  Sound_Buffer out = Effect_Buffer(3.8);
  // A pick-up in triplets, then the big C major chord.
  const double hit = 0.33;
  // The pick-up notes are 0.11 s apart, which makes hit, at 0.33 s, the next step of the same
  // pulse.
  for (auto [at, note] : {std::pair{0.0, 67.0f}, {0.11, 72.0f}, {0.22, 76.0f}})
    out.Mix_In(at, Brass(kEffect_Rate, Note_Hz(note), 0.09f, 0.8f), 0.3f);
  // The top note, 79, is mixed louder than the other four so that it carries the tune over the
  // chord.
  for (float note : {60.0f, 64.0f, 67.0f, 72.0f, 79.0f})
    out.Mix_In(hit, Brass(kEffect_Rate, Note_Hz(note), 1.7f, 0.8f), note > 75 ? 0.26f : 0.2f);
  out.Mix_In(hit, Bass(kEffect_Rate, Note_Hz(36), 1.7f, 0.5f), 0.35f);
  out.Mix_In(hit, Timpani(kEffect_Rate, Note_Hz(36), 0.6f, 8), 0.55f);
  out.Mix_In(hit, Crash(kEffect_Rate, 9), 0.3f);
  // A quiet sparkle over the chord: four bells from 0.38 s to 0.62 s, at a level of 0.12 so they
  // don't cover the brass.
  Add_Arpeggio(out, hit + 0.05, 0.08, {84, 88, 91, 96}, 0.5f, 0.12f);
  return Finish(out, "Mission_Completed", 0.9f, 0.35f);
}

Audio_Clip_Ref Build_Mission_Failed() {
  Sound_Buffer out = Effect_Buffer(4.0);
  // A falling line over D minor, landing on A minor.
  const float line[] = {69, 67, 65};  // A4 G4 F4
  // The notes start at 0, 0.5 and 1.0 s and are 0.4 s long, so each is separate and the held one
  // at 1.5 s falls on the next beat.
  for (int k = 0; k < 3; ++k) out.Mix_In(0.5 * k, Brass(kEffect_Rate, Note_Hz(line[k]), 0.4f, 0.2f), 0.3f);
  out.Mix_In(1.5, Brass(kEffect_Rate, Note_Hz(64), 1.5f, 0.15f), 0.32f);  // E4, held
  // The first chord's pads are 1.4 s long, which clears the way for the second chord at 1.5 s.
  for (float note : {50.0f, 53.0f, 57.0f}) out.Mix_In(0.0, Pad(kEffect_Rate, Note_Hz(note), 1.4f, 0.2f, 31), 0.22f);
  for (float note : {45.0f, 52.0f, 57.0f, 60.0f})
    out.Mix_In(1.5, Pad(kEffect_Rate, Note_Hz(note), 1.5f, 0.15f, 37), 0.22f);
  // This stroke lands with the final chord and is twice as loud as the opening one below, so the
  // weight falls on the ending.
  out.Mix_In(1.5, Timpani(kEffect_Rate, Note_Hz(33), 0.9f, 4), 0.7f);  // A1
  out.Mix_In(0.0, Timpani(kEffect_Rate, Note_Hz(38), 0.5f, 5), 0.35f);
  return Finish(out, "Mission_Failed", 0.85f, 0.4f);
}
}  // namespace

Audio_Clip_Ref Build_Scored_Sound() { return Build_Scored(); }

// The other getters below work the same way: the first call does the synthesis while its caller
// waits, and later calls return the kept clip at once.
Audio_Clip_Ref Scored_Sound() {
  static const Audio_Clip_Ref clip = Build_Scored_Sound();
  return clip;
}
Audio_Clip_Ref Build_Count_Sound() { return Build_Count(); }

Audio_Clip_Ref Count_Sound() {
  static const Audio_Clip_Ref clip = Build_Count_Sound();
  return clip;
}
Audio_Clip_Ref Build_Unlocked_Sound() { return Build_Unlocked(); }

Audio_Clip_Ref Unlocked_Sound() {
  static const Audio_Clip_Ref clip = Build_Unlocked_Sound();
  return clip;
}
Audio_Clip_Ref Build_Achievement_New_Sound() { return Build_Achievement_New(); }

Audio_Clip_Ref Achievement_New_Sound() {
  static const Audio_Clip_Ref clip = Build_Achievement_New_Sound();
  return clip;
}
Audio_Clip_Ref Build_Achievement_Stay_Sound() { return Build_Achievement_Stay(); }

Audio_Clip_Ref Achievement_Stay_Sound() {
  static const Audio_Clip_Ref clip = Build_Achievement_Stay_Sound();
  return clip;
}
Audio_Clip_Ref Build_Achievement_Failed_Sound() { return Build_Achievement_Failed(); }

Audio_Clip_Ref Achievement_Failed_Sound() {
  static const Audio_Clip_Ref clip = Build_Achievement_Failed_Sound();
  return clip;
}
Audio_Clip_Ref Build_Achievement_Completed_Sound() { return Build_Achievement_Completed(); }

Audio_Clip_Ref Achievement_Completed_Sound() {
  static const Audio_Clip_Ref clip = Build_Achievement_Completed_Sound();
  return clip;
}
Audio_Clip_Ref Build_Mission_Completed_Sound() { return Build_Mission_Completed(); }

Audio_Clip_Ref Mission_Completed_Sound() {
  static const Audio_Clip_Ref clip = Build_Mission_Completed_Sound();
  return clip;
}
Audio_Clip_Ref Build_Mission_Failed_Sound() { return Build_Mission_Failed(); }

// The first caller waits here for a four-second buffer with reverb, the longest clip made in these
// functions.
Audio_Clip_Ref Mission_Failed_Sound() {
  static const Audio_Clip_Ref clip = Build_Mission_Failed_Sound();
  return clip;
}

}  // namespace sortie::content
