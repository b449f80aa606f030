// The menu: calm and hopeful, D major at 100 beats a minute, 16 bars. An
// electric piano sings the first half over plucked arpeggios; a lead takes
// the second half and the drums fill out.
#include <algorithm>

#include "content/music/arrangement.h"
#include "content/music/music.h"
#include "content/music/music_builders.h"
#include "content/music/score.h"
#include "content/sounds/synth/drums.h"

namespace sortie::content {
namespace {
using namespace music;

// One symbol a bar, sixteen in all. The slash in A/C# changes only the bass note, not the chord
// above it.
constexpr const char* kChords = "D A/C# Bm G D A G A Bm G D A G A Bm A";

// Fills 32 beats, exactly the first eight bars; the chorus fills the other eight.
constexpr const char* kVerse =
    "F#5:1.5 E5:.5 D5:1 A4:1  E5:2 C#5:1 A4:1  D5:1.5 C#5:.5 B4:1 F#4:1  G4:1 A4:1 B4:1 D5:1 "
    "F#5:1.5 G5:.5 A5:1 F#5:1  E5:3 -:1  D5:1 E5:1 F#5:1 G5:1  E5:3 -:1";
constexpr const char* kChorus =
    "B5:2 A5:1 F#5:1  G5:2 F#5:1 D5:1  F#5:1.5 E5:.5 D5:1 E5:1  C#5:2 E5:2 "
    "D5:1 G5:1 B5:1.5 A5:.5  A5:2 G5:1 E5:1  F#5:2 E5:1 D5:1  E5:2 C#5:1 A4:1";

// Chords, bass and arpeggio run through all sixteen bars, while the melody and drums change over
// at beat 32, which is bar 8.
void Compose(Arrangement& song) {
  const auto chords = Split(kChords);

  song.Chords({Voice::Pad, Bus::Room, 0.15f, 0, 0.25f}, 0, kChords, 4, 62);

  const Part bass{Voice::Bass, Bus::Dry, 0.34f, 0, 0.25f};
  const Part arp{Voice::Pluck, Bus::Echo, 0.11f, 0, 0.55f};
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const double at = double(bar) * 4;
    // The lowest note at or above 38: D gives 38, while the C# of A/C# gives 49, since 37 would be
    // too low.
    const int root = Chord_Bass(chords[bar], 38);
    song.Note(bass, at, 1.5, root);
    song.Note(bass, at + 1.5, 0.5, root);
    // Odd bars jump up an octave for their second half.
    song.Note(bass, at + 2, 2, bar % 2 ? root + 12 : root);
    auto tones = Chord_Notes(chords[bar], 69);
    // The figure below picks tones by height, so they have to be in rising order.
    std::sort(tones.begin(), tones.end());
    // D around 69 sorts to 66, 69, 74 and plays 66, 74, 81, 74, 78, 74, 81, 74. The highest tone
    // returns on every second eighth and so stays on one side.
    const int steps[] = {tones[0], tones[2], tones[1] + 12, tones[2], tones[0] + 12, tones[2], tones[1] + 12, tones[2]};
    for (int k = 0; k < 8; ++k)
      song.Note({arp.voice, arp.bus, arp.gain, k % 2 ? 0.35f : -0.35f, arp.brightness}, at + k * 0.5, 0.5, steps[k],
                k % 4 == 0 ? 1.0f : 0.75f);
  }

  song.Line({Voice::Electric_Piano, Bus::Room, 0.3f, -0.1f}, 0, kVerse);
  // Starts where the verse ends.
  song.Line({Voice::Lead, Bus::Echo, 0.2f, 0.1f}, 32, kChorus);

  const auto kick = song.Sound([] { return synth::Kick(Arrangement::kRate); });
  const auto snare = song.Sound([] { return synth::Snare(Arrangement::kRate, 3); });
  const auto hat = song.Sound([] { return synth::Hat(Arrangement::kRate, false, 4); });
  const auto crash = song.Sound([] { return synth::Crash(Arrangement::kRate, 5); });
  // Only a light kick and off-beat hats for bars 0 to 7; the second half brings in the snare, a
  // louder kick and busier hats.
  song.Pattern(kick, Bus::Dry, "x-------x-------", 0, 7, 0.5f);
  song.Pattern(hat, Bus::Dry, "--o---o---o---o-", 0, 7, 0.2f, 0.3f);
  song.Pattern(kick, Bus::Dry, "X-----x-x-------", 8, 15, 0.6f);
  song.Pattern(snare, Bus::Room, "----x-------x---", 8, 15, 0.32f, -0.05f);
  song.Pattern(hat, Bus::Dry, "o-x-o-x-o-x-o-xo", 8, 15, 0.22f, 0.3f);
  // Marks the change to the second half.
  song.Hit(crash, Bus::Room, 32, 0.22f, -0.3f);
}
}  // namespace

Audio_Clip_Ref Build_Menu_Music() {
  // The echo of 0.75 beats is 0.45 s here.
  return Make_Music_Clip("Menu_Music", 100, 16, {{0.85f, 0.5f, 0.3f, 1.0f}, 0.75f, 0.35f}, Compose);
}

// The static keeps one clip for all callers; Build_Menu_Music gives a new one each time.
Audio_Clip_Ref Menu_Music() {
  static const Audio_Clip_Ref clip = Build_Menu_Music();
  return clip;
}

}  // namespace sortie::content
