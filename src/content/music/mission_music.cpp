// A mission: driving, E minor at 144 beats a minute, 16 bars. Rock drums,
// an eighth-note bass, brass stabs and a lead with echo.
#include <algorithm>

#include "content/music/arrangement.h"
#include "content/music/music.h"
#include "content/music/music_builders.h"
#include "content/music/score.h"
#include "content/sounds/synth/drums.h"

namespace sortie::content {
namespace {
using namespace music;

// Sixteen symbols, one for each bar. All are triads, which the riff's pattern below relies on for
// its six-step shape.
constexpr const char* kChords = "Em C G D Em C D B Am Em C D Em C D B";

// Both tunes are 32 beats long, so the second can start at beat 32 without overlap or gap.
constexpr const char* kTheme =
    "E5:1.5 F#5:.5 G5:1 B5:1  C6:1.5 B5:.5 G5:2  D5:1 G5:1 B5:1 D6:1  C6:1.5 B5:.5 A5:2 "
    "B5:1.5 A5:.5 G5:1 E5:1  G5:1 A5:1 B5:1 C6:1  D6:1.5 C6:.5 A5:1 F#5:1  D#5:2 F#5:1 A5:1";
constexpr const char* kSecond =
    "A5:1.5 B5:.5 C6:1 E6:1  D6:1.5 B5:.5 G5:2  E6:1 D6:1 C6:1 B5:1  A5:1.5 B5:.5 C6:1 D6:1 "
    "E6:3 D6:1  C6:2 B5:1 G5:1  A5:1.5 G5:.5 F#5:1 A5:1  B5:2 D#5:1 F#5:1";

// The bar loop writes bass, stabs and riff from the chord of each bar; the tunes and drums are
// then laid over the whole loop.
void Compose(Arrangement& song) {
  const auto chords = Split(kChords);

  song.Chords({Voice::Pad, Bus::Room, 0.09f, 0, 0.35f}, 0, kChords, 4, 64);

  const Part bass{Voice::Bass, Bus::Dry, 0.34f, 0, 0.6f};
  const Part stab{Voice::Brass, Bus::Room, 0.1f, 0, 0.6f};
  const Part riff{Voice::Pluck, Bus::Echo, 0.07f, 0, 0.7f};
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const double at = double(bar) * 4;
    // Em gives 40. The eighths at beats 1.5 and 3.5 of the bar rise to 52, and each lasts 0.45 of
    // its 0.5 beats, so that repeated notes stay apart.
    const int root = Chord_Bass(chords[bar], 40);
    // Driving eighths, jumping the octave on the off-beats of the second half.
    for (int k = 0; k < 8; ++k) song.Note(bass, at + k * 0.5, 0.45, k % 4 == 3 ? root + 12 : root, k % 2 ? 0.8f : 1.0f);
    // Stabs on one, the and of two, and four.
    for (double beat : {0.0, 1.5, 3.0})
      for (int midi : Chord_Notes(chords[bar], 60)) song.Note(stab, at + beat, 0.35, midi, beat == 0 ? 1.0f : 0.8f);
    auto tones = Chord_Notes(chords[bar], 76);
    // Em around 76 arrives as 76, 79, 71; the riff wants it rising.
    std::sort(tones.begin(), tones.end());
    // Three tones, then the same three an octave up: 71, 76, 79, 83, 88, 91 for Em. This shape of
    // six runs against accents on every fourth sixteenth, and starts over at each bar because k
    // does.
    for (int k = 0; k < 16; ++k)
      song.Note({riff.voice, riff.bus, riff.gain, k % 2 ? 0.4f : -0.4f, riff.brightness}, at + k * 0.25, 0.25,
                tones[size_t(k) % tones.size()] + (k / 3 % 2) * 12, k % 4 == 0 ? 1.0f : 0.7f);
  }

  song.Line({Voice::Lead, Bus::Echo, 0.2f, 0.05f}, 0, kTheme);
  song.Line({Voice::Lead, Bus::Echo, 0.22f, 0.05f}, 32, kSecond);
  // Doubles the second tune under the lead, quieter and on the other side.
  song.Line({Voice::Brass, Bus::Room, 0.1f, -0.15f, 0.5f}, 32, kSecond);

  const auto kick = song.Sound([] { return synth::Kick(Arrangement::kRate); });
  const auto snare = song.Sound([] { return synth::Snare(Arrangement::kRate, 13); });
  const auto hat = song.Sound([] { return synth::Hat(Arrangement::kRate, false, 14); });
  const auto open = song.Sound([] { return synth::Hat(Arrangement::kRate, true, 15); });
  const auto crash = song.Sound([] { return synth::Crash(Arrangement::kRate, 16); });
  const auto low = song.Sound([] { return synth::Tom(Arrangement::kRate, 98, 17); });
  const auto high = song.Sound([] { return synth::Tom(Arrangement::kRate, 147, 18); });
  song.Pattern(kick, Bus::Dry, "X-----x-X-x-----", 0, 15, 0.62f);
  song.Pattern(snare, Bus::Room, "----X-------X--o", 0, 15, 0.42f);
  song.Pattern(hat, Bus::Dry, "x-x-X-x-x-x-X-x-", 0, 15, 0.2f, 0.25f);
  // Opens the hat on the last eighth of these bars, beats 15.5 and 47.5, on top of the closed one.
  for (int bar : {3, 11}) song.Pattern(open, Bus::Dry, "--------------x-", bar, bar, 0.2f, 0.25f);
  // A fill into each half.
  for (int bar : {7, 15}) {
    // The high tom plays steps 12 and 14 and the low one 14 and 15, so they meet on step 14. The
    // fill in bar 15 leads round the loop into the crash at beat 0.
    song.Pattern(high, Bus::Room, "------------x-x-", bar, bar, 0.35f, 0.2f);
    song.Pattern(low, Bus::Room, "--------------xx", bar, bar, 0.4f, -0.2f);
  }
  // One crash at the start of each half; the first also greets every repeat of the loop.
  for (double beat : {0.0, 32.0}) song.Hit(crash, Bus::Room, beat, 0.28f, -0.3f);
}
}  // namespace

Audio_Clip_Ref Build_Mission_Music() {
  // An echo of 0.75 beats is 0.3125 s at 144 beats a minute.
  return Make_Music_Clip("Mission_Music", 144, 16, {{0.7f, 0.5f, 0.22f, 1.0f}, 0.75f, 0.3f}, Compose);
}

// Shared by all callers once the first call has made it.
Audio_Clip_Ref Mission_Music() {
  static const Audio_Clip_Ref clip = Build_Mission_Music();
  return clip;
}

}  // namespace sortie::content
