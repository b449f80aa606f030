/*
 * Keeps one slot per font face and loads its file the first time Get asks for it. The outcome is
 * cached even when it is null, so a failed load stays failed until Set_Path replaces the slot.
 * Fallback_For goes through Get too, so a search can load a face.
 */
#include <array>

#include "platform/ui/font.h"

namespace sortie::Fonts {
namespace {
struct Face_Slot {
  std::string path;
  std::shared_ptr<const Font> font;
  bool tried = false;  // a missing file is reported once, not every frame
};
std::array<Face_Slot, 2>& Slots() {
  static std::array<Face_Slot, 2> slots{{
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr, false},
      {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", nullptr, false},
  }};
  return slots;
}
Face_Slot& Slot(Font_Face face) { return Slots()[static_cast<size_t>(face)]; }
}  // namespace

std::shared_ptr<const Font> Get(Font_Face face) {
  Face_Slot& slot = Slot(face);
  if (!slot.tried) {
    slot.tried = true;
    slot.font = Font::Load(slot.path);
  }
  return slot.font;
}

void Set_Path(Font_Face face, std::string path) {
  Face_Slot& slot = Slot(face);
  slot = {std::move(path), nullptr, false};
}

const std::string& Path(Font_Face face) { return Slot(face).path; }

// Faces are tried in the listed order, and the result is null when none of them has the glyph.
const Font* Fallback_For(char32_t codePoint, const Font* chosen) {
  for (Font_Face face : {Font_Face::Sans, Font_Face::Japanese_Gothic}) {
    const Font* font = Get(face).get();
    if (font && font != chosen && font->Glyph_Index(codePoint) != 0) return font;
  }
  return nullptr;
}

}  // namespace sortie::Fonts
