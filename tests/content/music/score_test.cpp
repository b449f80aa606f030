/*
 * Tests the small text notations that music is written in: note names, timed lines, chord symbols
 * and drum patterns. Each is parsed on its own, with no audio made.
 */
#include "content/music/score.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sortie::test {
namespace {
using namespace content::music;

// The number is 12 * (octave + 1) plus the pitch class, so A4 is 60 + 9 = 69. Accidentals may
// cross the octave: Cb4 is 60 - 1 = 59 and B#3 is 59 + 1 = 60.
TEST(Score, NoteNamesAreMidiNumbers) {
  const std::pair<const char*, int> cases[] = {
      {"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb2", 46}, {"E5", 76}, {"C-1", 0}, {"Cb4", 59}, {"B#3", 60}, {"G9", 127},
  };
  for (auto [name, midi] : cases) EXPECT_EQ(Midi(name), midi) << name;
}

TEST(Score, LinesTimeNotesAndRests) {
  const auto notes = Parse_Line("E5:1.5 F#5:.5 -:1 A5:2");
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_DOUBLE_EQ(notes[0].beat, 0);
  EXPECT_DOUBLE_EQ(notes[0].beats, 1.5);
  EXPECT_EQ(notes[1].midi, 78);
  EXPECT_DOUBLE_EQ(notes[1].beat, 1.5);
  // 1.5 + 0.5 + 1 = 3: a rest moves time on but yields no note.
  EXPECT_DOUBLE_EQ(notes[2].beat, 3.0) << "the rest takes its beat";
  EXPECT_EQ(notes[2].midi, 81);
}

TEST(Score, ChordsAreVoicedCloseAroundTheCentre) {
  struct Case {
    const char* symbol;
    std::vector<int> pitchClasses;
    int bass;
  };
  const Case cases[] = {
      {"D", {2, 6, 9}, 2},      {"Bm", {11, 2, 6}, 11},   {"A/C#", {9, 1, 4}, 1}, {"D7", {2, 6, 9, 0}, 2},
      {"Am7", {9, 0, 4, 7}, 9}, {"Esus4", {4, 9, 11}, 4}, {"F#m", {6, 9, 1}, 6},
  };
  for (const Case& c : cases) {
    // Around 62 the notes fall in the twelve semitones 56 to 67 and keep the chord's order, not
    // rising pitch: D gives 62, 66, 57.
    auto notes = Chord_Notes(c.symbol, 62);
    ASSERT_EQ(notes.size(), c.pitchClasses.size()) << c.symbol;
    for (size_t i = 0; i < notes.size(); ++i) {
      EXPECT_EQ(notes[i] % 12, c.pitchClasses[i]) << c.symbol;
      EXPECT_GE(notes[i], 56) << c.symbol;
      EXPECT_LT(notes[i], 68) << c.symbol;
    }
    const int bass = Chord_Bass(c.symbol, 36);
    EXPECT_EQ(bass % 12, c.bass) << c.symbol;
    EXPECT_GE(bass, 36);
    EXPECT_LT(bass, 48);
  }
}

TEST(Score, PatternsGiveStepsAndStrengths) {
  const auto hits = Parse_Pattern("X-x-o--.");
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].step, 0);
  EXPECT_GT(hits[0].velocity, hits[1].velocity);
  EXPECT_EQ(hits[1].step, 2);
  EXPECT_GT(hits[1].velocity, hits[2].velocity);
  EXPECT_EQ(hits[2].step, 4);
}

}  // namespace
}  // namespace sortie::test
