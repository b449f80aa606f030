/*
 * Turns a text into positioned glyphs inside a box. Layout_Text measures the characters once,
 * Break_Lines cuts the measured list into index ranges, and a last pass gives each range its
 * baseline, its alignment and its glyphs. Breaking and placing use the same advances and kerning,
 * so a line is as wide when placed as when it was broken. Best_Fit_Size repeats the whole layout
 * at several sizes and reads only its fits flag.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/font.h"

namespace sortie {
namespace {

struct Measured {
  char32_t codePoint;
  const Font* font;
  int glyph;
  float advance;
};

bool Is_Space(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool Is_Wide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// Japanese line-break rules: closing marks and small kana never start a
// line, opening brackets never end one.
bool Never_Starts_Line(char32_t c) {
  static constexpr std::u32string_view marks =
      U"、。，．・：；？！ー」』）】〉》〕…‥ゃゅょっぁぃぅぇぉャュョッァィゥェォ々)]}.,!?:;";
  return marks.find(c) != std::u32string_view::npos;
}
bool Never_Ends_Line(char32_t c) {
  static constexpr std::u32string_view marks = U"「『（【〈《〔([{";
  return marks.find(c) != std::u32string_view::npos;
}

// Needs i of at least 1. The space tests come first because U+3000 also counts as wide. Between a
// and b there is no break, between a and 字 there is, and between 字 and 。 there is not.
bool Can_Break_Before(const std::vector<Measured>& m, size_t i) {
  const char32_t before = m[i - 1].codePoint, at = m[i].codePoint;
  if (Is_Space(at)) return false;  // spaces hang at the end of the line
  if (Is_Space(before)) return true;
  if (Is_Wide(before) || Is_Wide(at)) return !Never_Starts_Line(at) && !Never_Ends_Line(before);
  return false;
}

// Dropping carriage returns makes a CR LF pair one break. Glyph 0 counts as missing; without a
// fallback font the character keeps glyph 0 and its advance in the style's font.
std::vector<Measured> Measure(std::u32string_view text, const Text_Style& style) {
  std::vector<Measured> out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c == U'\r') continue;
    if (c == U'\t') c = U' ';
    Measured m{c, style.font, 0, 0};
    if (c != U'\n') {
      m.glyph = style.font->Glyph_Index(c);
      if (m.glyph == 0)
        if (const Font* other = Fonts::Fallback_For(c, style.font)) m.font = other, m.glyph = other->Glyph_Index(c);
      m.advance = m.font->Advance(m.glyph, style.size);
    }
    out.push_back(m);
  }
  return out;
}

float Kerning(const std::vector<Measured>& m, size_t i, size_t lineStart, float size) {
  if (i == lineStart || m[i - 1].font != m[i].font) return 0;
  return m[i].font->Kerning(m[i - 1].glyph, m[i].glyph, size);
}

struct Line_Range {
  size_t begin, end;  // measured characters [begin, end)
};

// With advances of 10, no kerning and width 40, "abc de" overflows at d, returns to the break
// found there and yields [0, 4) and [4, 6). Text ending in a newline gets a last empty range, so
// the result is never empty.
std::vector<Line_Range> Break_Lines(const std::vector<Measured>& m, const Text_Style& style, float width) {
  std::vector<Line_Range> lines;
  const size_t n = m.size();
  size_t start = 0, i = 0, lastBreak = 0;
  float pen = 0;
  while (i < n) {
    if (m[i].codePoint == U'\n') {
      lines.push_back({start, i});
      start = i = i + 1;
      pen = 0, lastBreak = 0;
      continue;
    }
    if (i > start && Can_Break_Before(m, i)) lastBreak = i;
    pen += Kerning(m, i, start, style.size);
    const float right = pen + m[i].advance;
    // The i > start test gives a wrapped line at least one character, without which a box narrower
    // than a glyph would loop forever. If the line holds no break, the word is cut before i.
    if (style.wrap && i > start && !Is_Space(m[i].codePoint) && right > width + 1e-3f) {
      const size_t end = lastBreak > start ? lastBreak : i;
      lines.push_back({start, end});
      start = end;
      while (start < n && Is_Space(m[start].codePoint)) ++start;
      i = start, pen = 0, lastBreak = 0;
      continue;
    }
    pen = right;
    ++i;
  }
  lines.push_back({start, n});
  return lines;
}

}  // namespace

Text_Layout Layout_Text(std::u32string_view text, const Text_Style& style, const Rect_Box& box) {
  Text_Layout layout;
  if (!style.font || text.empty() || style.size <= 0) return layout;
  const std::vector<Measured> m = Measure(text, style);
  std::vector<Line_Range> ranges = Break_Lines(m, style, box.Size().x);

  const float ascent = style.font->Ascent(style.size), descent = style.font->Descent(style.size);
  const float pitch = style.font->Line_Height(style.size) * style.lineSpacing;
  const auto Block_Height = [&](size_t count) { return ascent + descent + pitch * float(count - 1); };
  const float boxHeight = box.Size().y;
  // Judged before truncation, so fits speaks for the height of the whole text even when lines are
  // dropped.
  if (Block_Height(ranges.size()) > boxHeight + 1e-3f) layout.fits = false;
  if (style.truncate)
    while (ranges.size() > 1 && Block_Height(ranges.size()) > boxHeight + 1e-3f) ranges.pop_back();

  // The anchors run row by row: Middle_Right is 5, giving column 2 and row 1.
  const int column = int(style.alignment) % 3, row = int(style.alignment) / 3;
  const float blockHeight = Block_Height(ranges.size());
  float top = box.max.y;
  if (row == 1) top = box.Center().y + blockHeight * 0.5f;
  if (row == 2) top = box.min.y + blockHeight;

  for (size_t l = 0; l < ranges.size(); ++l) {
    Laid_Out_Line line;
    line.baseline = top - ascent - pitch * float(l);
    line.firstGlyph = layout.glyphs.size();
    // Pen positions from the line's start; the width leaves trailing spaces out.
    std::vector<float> x;
    float pen = 0;
    for (size_t i = ranges[l].begin; i < ranges[l].end; ++i) {
      pen += Kerning(m, i, ranges[l].begin, style.size);
      x.push_back(pen);
      pen += m[i].advance;
      if (!Is_Space(m[i].codePoint)) line.width = pen;
    }
    float left = box.min.x;
    if (column == 1) left = box.Center().x - line.width * 0.5f;
    if (column == 2) left = box.max.x - line.width;
    for (size_t i = ranges[l].begin; i < ranges[l].end; ++i) {
      if (Is_Space(m[i].codePoint)) continue;
      layout.glyphs.push_back({m[i].font, m[i].glyph, m[i].codePoint, Vec2(left + x[i - ranges[l].begin], line.baseline)});
    }
    line.glyphCount = layout.glyphs.size() - line.firstGlyph;
    layout.size.x = std::max(layout.size.x, line.width);
    if (line.width > box.Size().x + 1e-3f) layout.fits = false;
    layout.lines.push_back(line);
  }
  layout.size.y = blockHeight;
  return layout;
}

int Best_Fit_Size(std::u32string_view text, Text_Style style, const Rect_Box& box, int minSize, int maxSize) {
  minSize = std::max(1, minSize);
  maxSize = std::max(minSize, maxSize);
  // Dropped lines would escape the width check in Layout_Text, and a size could wrongly seem to
  // fit.
  style.truncate = false;
  int low = minSize, high = maxSize;
  while (low < high) {
    // Rounding up keeps the search moving: with 10 and 11 left it tries 11, where rounding down
    // could repeat 10 forever. minSize is the answer left over and is not tried itself.
    const int middle = (low + high + 1) / 2;
    style.size = float(middle);
    if (Layout_Text(text, style, box).fits)
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}

}  // namespace sortie
