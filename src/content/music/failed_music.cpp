// After a failed mission: a slow lament in A minor at 76 beats a minute,
// 8 bars, an electric piano over a soft pad and plucked strings.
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

// One chord symbol a bar for eight bars, and a tune of 32 beats to match; a change to one has to
// keep step with the other and with the bar count passed below.
void Compose_Failed(Arrangement& song) {
  constexpr const char* kChords = "Am F C G Dm Am F E";
  constexpr const char* kTune =
      "E5:2 C5:1 A4:1  F5:2 E5:1 C5:1  E5:1.5 D5:.5 C5:2  D5:2 B4:2 "
      "F5:2 E5:1 D5:1  C5:2 A4:2  A4:1 C5:1 F5:1 E5:1  G#4:2 B4:1 E5:1";
  const auto chords = Split(kChords);

  song.Chords({Voice::Pad, Bus::Room, 0.17f, 0, 0.15f}, 0, kChords, 4, 57);
  const Part bass{Voice::Bass, Bus::Dry, 0.3f, 0, 0.1f};
  const Part arp{Voice::Pluck, Bus::Echo, 0.08f, 0, 0.35f};
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const double at = double(bar) * 4;
    const int root = Chord_Bass(chords[bar], 33);
    // The root is held for 2.8 beats and the fifth above leads into the next bar: 33, then 40 for
    // Am.
    song.Note(bass, at, 2.8, root);
    song.Note(bass, at + 3, 0.9, root + 7);
    auto tones = Chord_Notes(chords[bar], 64);
    // Puts the tones in rising order for the arpeggio; Am around 64 arrives as 69, 60, 64.
    std::sort(tones.begin(), tones.end());
    // Eighths that cycle through three tones, the second half an octave up: Am plays 60, 64, 69,
    // 60, 76, 81, 72, 76. They alternate between left and right.
    for (int k = 0; k < 8; ++k)
      song.Note({arp.voice, arp.bus, arp.gain, k % 2 ? 0.3f : -0.3f, arp.brightness}, at + k * 0.5, 0.5,
                tones[size_t(k) % 3] + (k >= 4 ? 12 : 0), k % 4 == 0 ? 1.0f : 0.7f);
  }
  song.Line({Voice::Electric_Piano, Bus::Room, 0.34f, 0.05f}, 0, kTune);

  const auto timpani = song.Sound([] { return synth::Timpani(Arrangement::kRate, synth::Note_Hz(33), 0.9f, 33); });
  // A single hit a bar, at 0.75 * 0.3 = 0.225.
  song.Pattern(timpani, Bus::Room, "x---------------", 0, 7, 0.3f);
}
}  // namespace

Audio_Clip_Ref Build_Mission_Failed_Music() {
  // One beat of echo is about 0.79 s at this slow tempo.
  return Make_Music_Clip("Mission_Failed_Music", 76, 8, {{0.9f, 0.55f, 0.35f, 1.0f}, 1.0f, 0.35f}, Compose_Failed);
}

// Kept after the first call, so the piece isn't set up again for each caller.
Audio_Clip_Ref Mission_Failed_Music() {
  static const Audio_Clip_Ref clip = Build_Mission_Failed_Music();
  return clip;
}

}  // namespace sortie::content
