#pragma once
// Where the glyphs of a text go inside a rectangle: line breaks (explicit,
// and wrapping at spaces or between Japanese characters), line spacing,
// alignment and best fit. Pure, so it is measured the same way it is drawn.
#include <string_view>
#include <vector>

#include "platform/ui/ui_geometry.h"

namespace sortie {

class Font;

enum class Text_Anchor : uint8_t {
  Upper_Left, Upper_Center, Upper_Right,
  Middle_Left, Middle_Center, Middle_Right,
  Lower_Left, Lower_Center, Lower_Right,
};

struct Text_Style {
  const Font* font = nullptr;  // glyphs it lacks come from the other built-in font
  float size = 14;             // em size, local units
  float lineSpacing = 1.0f;    // times the font's line height
  Text_Anchor alignment = Text_Anchor::Upper_Left;
  bool wrap = true;            // break lines at the box's width
  bool truncate = false;       // drop lines that reach below the box (the first always stays)
};

struct Laid_Out_Glyph {
  const Font* font = nullptr;
  int glyph = 0;
  char32_t codePoint = 0;
  Vec2 pen{0, 0};  // on the baseline, local units
};

struct Laid_Out_Line {
  size_t firstGlyph = 0;
  size_t glyphCount = 0;
  float width = 0;     // without trailing spaces
  float baseline = 0;  // local y
};

struct Text_Layout {
  std::vector<Laid_Out_Glyph> glyphs;  // spaces and line breaks are not kept
  std::vector<Laid_Out_Line> lines;
  Vec2 size{0, 0};  // widest line, height of the block of lines
  bool fits = true;  // the whole text is inside the box
};

Text_Layout Layout_Text(std::u32string_view text, const Text_Style& style, const Rect_Box& box);
// The largest whole size from minSize to maxSize at which the text fits the
// box; minSize when even that does not fit.
int Best_Fit_Size(std::u32string_view text, Text_Style style, const Rect_Box& box, int minSize, int maxSize);

}  // namespace sortie
