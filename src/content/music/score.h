#pragma once
// Writing music down: note names, chord symbols, melody lines and drum
// patterns as short strings, read into timed note events.
#include <string_view>
#include <vector>

namespace sortie::content::music {

// "C4" is 60, "A4" 69; sharps and flats: "F#3", "Bb2".
int Midi(std::string_view name);

struct Note_Event {
  double beat;   // from the start of the line
  double beats;  // how long it is held
  int midi;
};
// Notes with their lengths in beats, a dash for a rest: "E5:1.5 F#5:.5 -:1".
std::vector<Note_Event> Parse_Line(std::string_view line);

// The notes of a chord symbol ("D", "Bm", "A/C#", "D7", "Am7", "Gmaj7",
// "Esus4"), voiced close together around `centre`; a slash bass is left out
// (the bass part plays it). Root() gives the note the bass plays.
std::vector<int> Chord_Notes(std::string_view symbol, int centre);
int Chord_Bass(std::string_view symbol, int lowest);

// Chord symbols separated by spaces, one per step.
std::vector<std::string_view> Split(std::string_view text);

// A drum pattern, one character per sixteenth: 'X' accent, 'x' hit,
// 'o' soft, anything else rest. Gives (step, velocity) for each hit.
struct Hit {
  int step;
  float velocity;
};
std::vector<Hit> Parse_Pattern(std::string_view pattern);

}  // namespace sortie::content::music
