#include "platform/ui/text.h"

#include <cmath>

#include "platform/object/game_object.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_mesh_builder.h"
#include "platform/ui/utf8.h"

namespace sortie {

const Font* Text::Resolved_Font() const {
  if (font) return font.get();
  return Fonts::Get(Font_Face::Sans).get();
}

const Text_Layout& Text::Layout() const { return Layout_In(UI_Layout::Local_Rect(transform())); }

int Text::Drawn_Font_Size() const {
  Layout();
  return cache.size;
}

const Text_Layout& Text::Layout_In(const Rect_Box& box) const {
  const Font* f = Resolved_Font();
  const bool wrap = horizontalOverflow == Horizontal_Overflow::Wrap;
  const bool truncate = verticalOverflow == Vertical_Overflow::Truncate;
  Cache& c = cache;
  if (c.valid && c.text == text && c.font == f && c.fontSize == fontSize && c.minSize == resizeTextMinSize &&
      c.maxSize == resizeTextMaxSize && c.lineSpacing == lineSpacing && c.alignment == alignment && c.wrap == wrap &&
      c.truncate == truncate && c.bestFit == resizeTextForBestFit && c.boxMin == box.min && c.boxMax == box.max)
    return c.layout;

  c = Cache{text, f, fontSize, resizeTextMinSize, resizeTextMaxSize, lineSpacing, alignment, wrap, truncate,
            resizeTextForBestFit, box.min, box.max, true, fontSize, {}};
  const std::u32string codePoints = Decode_Utf8(text);
  Text_Style style{f, float(fontSize), lineSpacing, alignment, wrap, truncate};
  if (resizeTextForBestFit && f) {
    c.size = Best_Fit_Size(codePoints, style, box, resizeTextMinSize, resizeTextMaxSize);
    style.size = float(c.size);
  }
  c.layout = Layout_Text(codePoints, style, box);
  return c.layout;
}

void Text::Build_Mesh(UI_Mesh_Builder& out, const Graphic_Placement& placement) const {
  const Vec4 colour = Draw_Colour();
  if (colour.w <= 0.0f || text.empty()) return;
  const Text_Layout& layout = Layout_In(placement.box);
  if (layout.glyphs.empty()) return;

  // Glyphs are rasterised for the canvas's scale, not for animated scales
  // below it, so a window growing open does not fill the atlas with sizes.
  const float canvasScale = placement.canvasScale;
  const int pixelSize = std::max(1, int(std::lround(float(cache.size) * canvasScale)));
  const float toLocal = float(cache.size) / float(pixelSize);  // local units per glyph pixel
  const Affine_2D& map = placement.toScreen;
  // Unrotated, unscaled text is put on whole pixels, so it stays sharp.
  const bool snap = map.Is_Axis_Aligned() && std::abs(map.xAxis.x * toLocal - 1.0f) < 0.01f &&
                    std::abs(map.yAxis.y * toLocal - 1.0f) < 0.01f;
  Glyph_Atlas& atlas = out.Atlas();

  auto Draw = [&](Vec2 offset, Vec4 tint) {
    for (const Laid_Out_Glyph& g : layout.glyphs) {
      const Glyph_Atlas::Entry e = atlas.Glyph(*g.font, g.glyph, pixelSize);
      if (e.width == 0) continue;
      Vec2 pen = map.Apply(g.pen + offset);
      if (snap) pen = glm::round(pen);
      const Vec2 low = map.Apply_Linear(Vec2(float(e.left), float(e.top - e.height)) * toLocal);
      const Vec2 across = map.Apply_Linear(Vec2(float(e.width), 0) * toLocal);
      const Vec2 up = map.Apply_Linear(Vec2(0, float(e.height)) * toLocal);
      const Vec2 origin = pen + low;
      const Vec2 corners[4] = {origin, origin + across, origin + across + up, origin + up};
      const float x0 = float(e.x), x1 = float(e.x + e.width), top = float(e.y), bottom = float(e.y + e.height);
      const Vec2 uvs[4] = {{x0, bottom}, {x1, bottom}, {x1, top}, {x0, top}};
      out.Textured_Quad(corners, uvs, tint);
    }
  };
  if (shadowOffset != Vec2(0)) Draw(shadowOffset, shadowColor * Vec4(1, 1, 1, colour.w));
  Draw(Vec2(0), colour);
}

}  // namespace sortie
