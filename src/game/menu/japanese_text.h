#pragma once
// The menu's Japanese look for a text: the Japanese face, and size and line
// spacing scaled down, since the Gothic face runs larger than the Latin one.
#include <memory>

namespace sortie {

class Font;
class Text;

inline constexpr float kJapanese_Text_Scale = 0.85f;

// Font size becomes the integer part of size x scale (40 -> 34, 25 -> 21).
// A null font falls back to the built-in Japanese face.
void Adapt_Japanese_Text(Text& text, const std::shared_ptr<const Font>& jpnFont, float jpnScale);

}  // namespace sortie
