// After a completed mission: a triumphant march in C major at 120 beats a
// minute, 12 bars, brass over bells, timpani and a snare; it loops until the
// scene changes.
#include <algorithm>

#include "content/music/arrangement.h"
#include "content/music/music.h"
#include "content/music/music_builders.h"
#include "content/music/score.h"
#include "content/sounds/synth/drums.h"
#include "content/sounds/synth/oscillators.h"

namespace sortie::content {
namespace {
using namespace music;

// Lays the chords, bass, bells, tune and drums over twelve bars of four beats. The chord string
// has one symbol a bar and the tune adds up to 48 beats, so both end with the loop; keep that when
// changing either.
void Compose_Completed(Arrangement& song) {
  constexpr const char* kChords = "C F G C Am F D7 G F G Em F";
  constexpr const char* kTune =
      "G4:.5 C5:.5 E5:1 G5:2  A5:1.5 G5:.5 F5:1 A5:1  G5:1.5 F5:.5 E5:1 D5:1  E5:2 C5:2 "
      "C5:1 E5:1 A5:2  A5:1 G5:1 F5:1 C5:1  D5:1 F#5:1 A5:1 C6:1  B5:3 -:1 "
      "A5:1.5 G5:.5 F5:1 C5:1  D5:1.5 E5:.5 F5:1 G5:1  G5:1 E5:1 B5:1 G5:1  A5:1 C6:1 B5:1 D5:1";
  const auto chords = Split(kChords);

  // Held for 3.6 of 4 beats, which leaves a gap before each new brass chord, while the pad below
  // fills its whole bar.
  song.Chords({Voice::Brass, Bus::Room, 0.11f, 0, 0.4f}, 0, kChords, 4, 62, 3.6);
  song.Chords({Voice::Pad, Bus::Room, 0.08f, 0, 0.3f}, 0, kChords, 4, 55);
  const Part bass{Voice::Bass, Bus::Dry, 0.32f, 0, 0.35f};
  const Part bells{Voice::Bell, Bus::Echo, 0.07f, 0, 0};
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const double at = double(bar) * 4;
    const int root = Chord_Bass(chords[bar], 36);
    // The third beat takes the fifth above the root: 36, 36, 43, 36 for C.
    for (int k = 0; k < 4; ++k) song.Note(bass, at + k, 0.9, k == 2 ? root + 7 : root);
    auto tones = Chord_Notes(chords[bar], 84);
    // Chord_Notes returns chord order, not pitch order: C around 84 comes as 84, 88, 79.
    std::sort(tones.begin(), tones.end());
    // Climbs three tones and returns to the lowest on beat four. D7 has four tones, 78, 81, 84 and
    // 86 once sorted, and its 86 is left out.
    for (int k = 0; k < 4; ++k)
      song.Note({bells.voice, bells.bus, bells.gain, k % 2 ? 0.4f : -0.4f}, at + k, 0.5, tones[size_t(k) % 3]);
  }
  song.Line({Voice::Brass, Bus::Room, 0.22f, 0.05f, 0.7f}, 0, kTune);
  song.Line({Voice::Lead, Bus::Echo, 0.08f, -0.1f}, 0, kTune);

  const auto kick = song.Sound([] { return synth::Kick(Arrangement::kRate); });
  const auto snare = song.Sound([] { return synth::Snare(Arrangement::kRate, 23); });
  const auto crash = song.Sound([] { return synth::Crash(Arrangement::kRate, 24); });
  const auto timpani = song.Sound([] { return synth::Timpani(Arrangement::kRate, synth::Note_Hz(36), 0.6f, 25); });
  song.Pattern(kick, Bus::Dry, "X-------x-------", 0, 11, 0.5f);
  song.Pattern(snare, Bus::Room, "----x--o----x-oo", 0, 11, 0.3f);
  // Half a bar long, which still gives a single hit on the first beat of each bar.
  song.Pattern(timpani, Bus::Room, "X-------", 0, 11, 0.35f);
  song.Hit(crash, Bus::Room, 0, 0.25f, 0.2f);
  // Beat 32 opens bar 8, counted from 0, where the last four bars begin.
  song.Hit(crash, Bus::Room, 32, 0.2f, -0.2f);
}
}  // namespace

Audio_Clip_Ref Build_Mission_Completed_Music() {
  // The echo comes after 1.0 beat, 0.5 s at this tempo.
  return Make_Music_Clip("Mission_Completed_Music", 120, 12, {{0.8f, 0.45f, 0.28f, 1.0f}, 1.0f, 0.3f},
                         Compose_Completed);
}

// Every caller shares the clip made on the first call.
Audio_Clip_Ref Mission_Completed_Music() {
  static const Audio_Clip_Ref clip = Build_Mission_Completed_Music();
  return clip;
}

}  // namespace sortie::content
