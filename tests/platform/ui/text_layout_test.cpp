/*
 * Pins down how text becomes lines and glyphs: breaking, alignment, best fit, truncation and the
 * UTF-8 decoding in front of it. A string passes through Decode_Utf8 into Layout_Text together
 * with a Text_Style and a box, and the tests read back glyphs, lines, size and the fits flag.
 * Expected widths and heights are measured with Width_Of or asked of the font, so few checks
 * depend on exact font metrics. The decoder is also tested alone, without a font.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/font.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/utf8.h"

namespace sortie::test {
namespace {

class Text_Layout_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    sans = Fonts::Get(Font_Face::Sans).get();
    // A fatal failure in SetUp keeps the test body from running, so the tests use sans without
    // checking it.
    ASSERT_NE(sans, nullptr) << "the DejaVu Sans font package is missing";
  }
  Text_Layout Lay_Out(const std::string& text, Rect_Box box, float size = 20,
                      Text_Anchor alignment = Text_Anchor::Upper_Left, bool wrap = true) const {
    // The last two fields are wrapping and the dropping of lines that do not fit. Dropping stays
    // off unless a test passes its own style.
    Text_Style style{sans, size, 1.0f, alignment, wrap, false};
    return Lay_Out(text, box, style);
  }
  Text_Layout Lay_Out(const std::string& text, Rect_Box box, const Text_Style& style) const {
    return Layout_Text(Decode_Utf8(text), style, box);
  }
  // The text on each line, spaces left out (they are not kept as glyphs).
  static std::vector<std::u32string> Lines_Of(const Text_Layout& layout) {
    std::vector<std::u32string> out;
    for (const Laid_Out_Line& line : layout.lines) {
      std::u32string s;
      // An empty line has a glyphCount of 0 and still adds an empty string, so "a\n\nb" gives
      // three entries.
      for (size_t i = 0; i < line.glyphCount; ++i) s += layout.glyphs[line.firstGlyph + i].codePoint;
      out.push_back(s);
    }
    return out;
  }
  float Width_Of(const std::string& text, float size = 20) const {
    // The box is a million units wide, so nothing wraps and the result is the text's natural
    // width. Tests use it to make boxes that are just wide enough.
    return Lay_Out(text, {{0, 0}, {1e6f, 1e6f}}, size).size.x;
  }
  const Font* sans = nullptr;
};

TEST_F(Text_Layout_Test, BreaksLinesAtLineBreaksAndWrapsAtSpaces) {
  // One unit more than this width has room for "one two" but not for "three". In the double space
  // case the box ends 2 units after "one", so "two" must wrap and neither space may show up on a
  // line.
  const float twoWords = Width_Of("one two");
  const struct {
    const char* text;
    float boxWidth;
    std::vector<std::u32string> lines;
    const char* what;
  } cases[] = {
      {"Mission Completed", 1000, {U"MissionCompleted"}, "fits on one line"},
      {"Level\nAircraft", 1000, {U"Level", U"Aircraft"}, "an explicit line break"},
      {"one two three", twoWords + 1, {U"onetwo", U"three"}, "wraps before the word that does not fit"},
      {"one  two", Width_Of("one") + 2, {U"one", U"two"}, "spaces at a break are dropped"},
      {"a\n\nb", 1000, {U"a", U"", U"b"}, "an empty line between"},
  };
  for (const auto& c : cases) {
    const Text_Layout layout = Lay_Out(c.text, {{0, 0}, {c.boxWidth, 500}});
    EXPECT_EQ(Lines_Of(layout), c.lines) << c.what;
  }
}

TEST_F(Text_Layout_Test, AWordWiderThanTheBoxIsBrokenBetweenLetters) {
  const float width = Width_Of("Scor");
  // The half unit absorbs rounding but is too little for the next letter, so the first line must
  // end after "Scor".
  const Text_Layout layout = Lay_Out("Scoreboard", {{0, 0}, {width + 0.5f, 500}});
  ASSERT_GE(layout.lines.size(), 2u);
  EXPECT_EQ(Lines_Of(layout)[0], U"Scor");
  for (const Laid_Out_Line& line : layout.lines) EXPECT_LE(line.width, width + 0.5f);
}

TEST_F(Text_Layout_Test, JapaneseWrapsBetweenCharactersButNotBeforeClosingMarks) {
  const std::string text = "解放条件「ミッション」を完了。次の任務へ。";
  // Several widths shift the break points along the text, so that brackets and full stops meet the
  // end of a line in different places.
  for (float width : {60.0f, 80.0f, 100.0f, 130.0f}) {
    const Text_Layout layout = Lay_Out(text, {{0, 0}, {width, 1000}});
    const auto lines = Lines_Of(layout);
    ASSERT_GE(lines.size(), 2u) << "wraps with no spaces at width " << width;
    std::u32string joined;
    for (const auto& line : lines) {
      // front() and back() below need a line that is not empty.
      ASSERT_FALSE(line.empty());
      EXPECT_EQ(std::u32string(U"、。」』）").find(line.front()), std::u32string::npos)
          << "a line starts with a closing mark at width " << width;
      EXPECT_NE(line.back(), U'「') << "a line ends with an opening bracket at width " << width;
      joined += line;
    }
    // The input has no spaces, so the joined lines must equal all of it.
    EXPECT_EQ(joined, Decode_Utf8(text)) << "nothing lost or repeated";
    // The Japanese glyphs come from the Japanese font even though sans was chosen.
    EXPECT_NE(layout.glyphs.front().font, sans);
    // Glyph 0 is a font's missing-character glyph, so another index shows that the fallback font
    // really has the character.
    EXPECT_NE(layout.glyphs.front().glyph, 0);
  }
}

TEST_F(Text_Layout_Test, TrailingSpacesDoNotWidenALine) {
  EXPECT_FLOAT_EQ(Width_Of("abc   "), Width_Of("abc"));
}

TEST_F(Text_Layout_Test, WithoutWrappingALongLineStaysWholeAndDoesNotFit) {
  const Text_Layout layout = Lay_Out("one two three four", {{0, 0}, {50, 500}}, 20, Text_Anchor::Upper_Left, false);
  EXPECT_EQ(layout.lines.size(), 1u);
  // The box is 500 high, so it is the width alone that makes fits false.
  EXPECT_FALSE(layout.fits);
}

TEST_F(Text_Layout_Test, WidthsAndLineSpacingScaleWithTheSize) {
  // Widths must grow in exact proportion; advances rounded to whole units would miss this
  // tolerance.
  EXPECT_NEAR(Width_Of("Aircraft >> \"Falcon\"", 40), 2 * Width_Of("Aircraft >> \"Falcon\"", 20), 1e-3f);
  auto Pitch = [&](float size, float spacing) {
    const Text_Style style{sans, size, spacing, Text_Anchor::Upper_Left, true, false};
    const Text_Layout l = Lay_Out("a\nb", {{0, 0}, {1000, 1000}}, style);
    // The y axis points up, so the first baseline is the larger and the pitch comes out positive.
    return l.lines[0].baseline - l.lines[1].baseline;
  };
  EXPECT_NEAR(Pitch(40, 1), 2 * Pitch(20, 1), 1e-3f);
  EXPECT_NEAR(Pitch(40, 0.85f), 0.85f * Pitch(40, 1), 1e-3f);
  EXPECT_NEAR(Pitch(20, 1), sans->Line_Height(20), 1e-3f);
}

TEST_F(Text_Layout_Test, AlignsEveryLineAndTheBlockInsideTheBox) {
  // Centred on the origin, so a centred line starts at minus half its width and a middle block has
  // its top at half its height.
  const Rect_Box box{{-200, -100}, {200, 100}};
  const float ascent = sans->Ascent(20), descent = sans->Descent(20), pitch = sans->Line_Height(20);
  const float blockHeight = ascent + descent + pitch;  // two lines
  const struct {
    Text_Anchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    // Upper rows hang one ascent below the top edge at 100. Lower rows put the last baseline one
    // descent above -100, which leaves the first one pitch higher.
    float firstBaseline;
  } cases[] = {
      {Text_Anchor::Upper_Left, 0, 100 - ascent},
      {Text_Anchor::Upper_Center, 1, 100 - ascent},
      {Text_Anchor::Upper_Right, 2, 100 - ascent},
      {Text_Anchor::Middle_Left, 0, blockHeight / 2 - ascent},
      {Text_Anchor::Middle_Center, 1, blockHeight / 2 - ascent},
      {Text_Anchor::Middle_Right, 2, blockHeight / 2 - ascent},
      {Text_Anchor::Lower_Left, 0, -100 + descent + pitch},
      {Text_Anchor::Lower_Center, 1, -100 + descent + pitch},
      {Text_Anchor::Lower_Right, 2, -100 + descent + pitch},
  };
  for (const auto& c : cases) {
    const Text_Layout layout = Lay_Out("Mission\nFailed", box, 20, c.anchor);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_NEAR(layout.lines[0].baseline, c.firstBaseline, 1e-3f) << int(c.anchor);
    for (const Laid_Out_Line& line : layout.lines) {
      const float left = layout.glyphs[line.firstGlyph].pen.x;
      const float expectedLeft = c.column == 0 ? -200 : c.column == 1 ? -line.width / 2 : 200 - line.width;
      EXPECT_NEAR(left, expectedLeft, 1e-3f) << int(c.anchor);
    }
  }
}

TEST_F(Text_Layout_Test, BestFitFindsTheLargestSizeThatFits) {
  const std::string text = "Clear \"First Sortie\" to unlock.";
  const Rect_Box box{{0, 0}, {300, 60}};
  Text_Style style{sans, 0, 1.0f, Text_Anchor::Upper_Left, true, false};
  // The search range comes from the last two arguments. The style's size is 0 here and gets the
  // found size only afterwards.
  const int best = Best_Fit_Size(Decode_Utf8(text), style, box, 8, 60);
  style.size = float(best);
  EXPECT_TRUE(Lay_Out(text, box, style).fits);
  // One size up must already fail, which proves the result is the largest. This needs a box where
  // the best size is below the limit of 60.
  style.size = float(best + 1);
  EXPECT_FALSE(Lay_Out(text, box, style).fits);
  EXPECT_EQ(Best_Fit_Size(Decode_Utf8(text), style, {{0, 0}, {5, 5}}, 8, 60), 8) << "none fits: the minimum";
  EXPECT_EQ(Best_Fit_Size(Decode_Utf8("ok"), style, {{0, 0}, {1000, 1000}}, 8, 60), 60) << "all fit: the maximum";
}

TEST_F(Text_Layout_Test, TruncationDropsLinesBelowTheBoxButKeepsTheFirst) {
  Text_Style style{sans, 20, 1.0f, Text_Anchor::Upper_Left, true, true};
  // Height of two lines: the ascent above the first baseline, one pitch down to the second, and
  // the descent below it.
  const float twoLines = sans->Ascent(20) + sans->Descent(20) + sans->Line_Height(20);
  EXPECT_EQ(Lay_Out("1\n2\n3\n4", {{0, 0}, {100, twoLines + 1}}, style).lines.size(), 2u);
  // A height of 2 has no room for even one line, yet the first is kept.
  EXPECT_EQ(Lay_Out("1\n2\n3\n4", {{0, 0}, {100, 2}}, style).lines.size(), 1u);
}

TEST(Utf8, BrokenSequencesBecomeReplacementCharactersWithoutReadingPastTheEnd) {
  const struct {
    // Some literals are split, as in "\xFF" "b", because b is a hex digit and would otherwise
    // become part of the escape.
    std::string bytes;
    // A rejected sequence gives one U+FFFD for all its bytes: the three bytes of the surrogate
    // become a single mark. A byte that cannot continue the sequence is not swallowed, so the x
    // after a lone lead byte survives.
    std::u32string expected;
  } cases[] = {
      {"pt", U"pt"},
      {"\xE6\xA9\x9F\xE4\xBD\x93", U"機体"},
      {"\xF0\x9F\x9A\x80", U"\U0001F680"},
      {"a\xE6\xA9", U"a\uFFFD"},              // cut off at the end
      {"\xC0\xAF", U"\uFFFD"},                // overlong
      {"\xED\xA0\x80", U"\uFFFD"},            // a surrogate
      {"\xFF" "b", U"\uFFFDb"},               // not a lead byte
      {"\xE6" "x", U"\uFFFDx"},               // a lead byte without its continuation
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode_Utf8(c.bytes), c.expected);
  }
  EXPECT_EQ(Encode_Utf8(Decode_Utf8("状況 >> 「")), "状況 >> 「");
}

}  // namespace
}  // namespace sortie::test
