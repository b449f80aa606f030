/*
 * Reads the short text notation of the music: note names, melody lines, chord symbols and drum
 * patterns. Split cuts lines into tokens, and Pitch_Class reads the letter and accidental for
 * notes, chords and basses alike. Nothing reports an error; unreadable input falls back to a
 * default value.
 */
#include "content/music/score.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

namespace sortie::content::music {
namespace {
// Returns 0 to 11, and in `used` how many characters it read. An unreadable name returns 0 just as
// C does; only `used` being 0 tells them apart.
int Pitch_Class(std::string_view name, size_t& used) {
  static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  used = 0;
  if (name.empty()) return 0;
  const char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return 0;
  int pc = kNatural[letter - 'A'];
  used = 1;
  if (name.size() > 1 && name[1] == '#') {
    ++pc;
    used = 2;
  } else if (name.size() > 1 && name[1] == 'b') {
    --pc;
    used = 2;
  }
  // Wraps both ends: Cb goes from -1 to 11, and B# from 12 to 0.
  return (pc + 12) % 12;
}

// Copied into a string because strtod needs a terminating null. Text without a number gives 0.
double To_Number(std::string_view text) { return std::strtod(std::string(text).c_str(), nullptr); }
}  // namespace

int Midi(std::string_view name) {
  size_t used = 0;
  const int pc = Pitch_Class(name, used);
  int octave = 4;
  // The octave stays 4 when it is absent or can't be read.
  if (used < name.size()) std::from_chars(name.data() + used, name.data() + name.size(), octave);
  // C4 is 60; a flat C (Cb) belongs to the octave below.
  int midi = 12 * (octave + 1) + pc;
  // Wrapping the pitch class loses the octave step, so it is put back: Cb4 goes from 71 to 59, and
  // B#4 from 60 to 72.
  if (used == 2 && name[1] == 'b' && pc == 11) midi -= 12;
  if (used == 2 && name[1] == '#' && pc == 0) midi += 12;
  return midi;
}

// The pieces are views into `text`, which has to outlive them.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t j = i;
    while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

std::vector<Note_Event> Parse_Line(std::string_view line) {
  std::vector<Note_Event> out;
  double beat = 0;
  for (std::string_view token : Split(line)) {
    const size_t colon = token.find(':');
    // A token without a colon lasts one beat.
    const double beats = colon == std::string_view::npos ? 1.0 : To_Number(token.substr(colon + 1));
    const std::string_view note = token.substr(0, colon);
    if (note != "-") out.push_back({beat, beats, Midi(note)});
    // Rests add no event but still take up their time.
    beat += beats;
  }
  return out;
}

std::vector<int> Chord_Notes(std::string_view symbol, int centre) {
  // The bass after a slash is left to Chord_Bass.
  const std::string_view chord = symbol.substr(0, symbol.find('/'));
  size_t used = 0;
  const int root = Pitch_Class(chord, used);
  const std::string_view quality = chord.substr(used);
  std::vector<int> intervals;
  if (quality == "m")
    intervals = {0, 3, 7};
  else if (quality == "7")
    intervals = {0, 4, 7, 10};
  else if (quality == "m7")
    intervals = {0, 3, 7, 10};
  else if (quality == "maj7")
    intervals = {0, 4, 7, 11};
  else if (quality == "sus4")
    intervals = {0, 5, 7};
  else if (quality == "dim")
    intervals = {0, 3, 6};
  else
    intervals = {0, 4, 7};
  // Close voicing: every note within a fifth or so of the centre, which keeps
  // the voices moving little from chord to chord.
  std::vector<int> notes;
  // The range from centre - 6 to centre + 5 spans twelve semitones, so each tone has exactly one
  // place in it. G around 62 gives 67, 59, 62: chord order, which callers sort when they need
  // rising tones.
  for (int interval : intervals) {
    int note = root + interval;
    while (note < centre - 6) note += 12;
    while (note >= centre + 6) note -= 12;
    notes.push_back(note);
  }
  return notes;
}

int Chord_Bass(std::string_view symbol, int lowest) {
  const size_t slash = symbol.find('/');
  size_t used = 0;
  // With a slash the note after it counts, otherwise the chord's root.
  const int pc = Pitch_Class(slash == std::string_view::npos ? symbol : symbol.substr(slash + 1), used);
  int note = pc;
  while (note < lowest) note += 12;
  return note;
}

std::vector<Hit> Parse_Pattern(std::string_view pattern) {
  std::vector<Hit> out;
  // Any other character is a silent step that still takes its place.
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == 'X') out.push_back({int(i), 1.0f});
    if (pattern[i] == 'x') out.push_back({int(i), 0.75f});
    if (pattern[i] == 'o') out.push_back({int(i), 0.45f});
  }
  return out;
}

}  // namespace sortie::content::music
