/*
 * Rescales a text in place, so a second call on the same text shrinks it again: 40, 34, then 28.
 */
#include "game/menu/japanese_text.h"

#include "platform/ui/font.h"
#include "platform/ui/text.h"

namespace sortie {

void Adapt_Japanese_Text(Text& text, const std::shared_ptr<const Font>& jpnFont, float jpnScale) {
  text.fontSize = static_cast<int>(jpnScale * static_cast<float>(text.fontSize));
  text.font = jpnFont ? jpnFont : Fonts::Get(Font_Face::Japanese_Gothic);
  text.lineSpacing *= jpnScale;
}

}  // namespace sortie
