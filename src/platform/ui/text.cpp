/*
 * Lays out a string and turns it into quads for the mesh builder. Layout_In is the shared step: it
 * decodes the text, settles the font size and keeps the result in a single cache, which Layout,
 * Drawn_Font_Size and Build_Mesh rely on. Build_Mesh then takes each glyph from the atlas at a
 * pixel size suited to the canvas and maps it to the screen. With no font it draws boxes and skips
 * the layout.
 */
#include "platform/ui/text.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_mesh_builder.h"
#include "platform/ui/utf8.h"

namespace sortie {

// The font asked for, else whichever built-in face could be read: a font
// file that is missing or damaged leaves the text in the other face.
const Font* Text::Resolved_Font() const {
  if (font) return font.get();
  if (const Font* sans = Fonts::Get(Font_Face::Sans).get()) return sans;
  return Fonts::Get(Font_Face::Japanese_Gothic).get();
}

namespace {

// With no font at all, each character is drawn as a box, so the player
// still sees where texts are (and that something is wrong).
void Draw_Boxes(UI_Mesh_Builder& out, const Graphic_Placement& placement, const std::u32string& text, float size,
                Text_Anchor alignment, Vec4 colour) {
  // At size 20 a character steps 12, its box is 9 wide and 14 high, and lines are 24 apart.
  const float advance = 0.6f * size, width = 0.45f * size, height = 0.7f * size, pitch = 1.2f * size;
  std::vector<std::u32string_view> lines;
  std::u32string_view rest(text);
  for (size_t cut; (cut = rest.find(U'\n')) != std::u32string_view::npos; rest.remove_prefix(cut + 1))
    lines.push_back(rest.substr(0, cut));
  // What follows the last newline is a line of its own, even when empty.
  lines.push_back(rest);
  const Rect_Box& box = placement.box;
  // Anchors are numbered row by row, three to a row: 5 is row 1, column 2, so middle height at the
  // right edge.
  const int row = int(alignment) / 3, column = int(alignment) % 3;
  const float block = pitch * float(lines.size());
  // With y upward, this is the top edge of the first line. Three lines of 24 set at the bottom
  // start 72 above the box's lower edge.
  float top = row == 0 ? box.max.y : row == 1 ? box.Center().y + block * 0.5f : box.min.y + block;
  for (std::u32string_view line : lines) {
    const float lineWidth = advance * float(line.size());
    float x = column == 0 ? box.min.x : column == 1 ? box.Center().x - lineWidth * 0.5f : box.max.x - lineWidth;
    const float bottom = top - pitch + (pitch - height) * 0.5f;
    for (char32_t c : line) {
      if (c != U' ' && c != U'\t') {
        const Vec2 low(x + (advance - width) * 0.5f, bottom);
        const Vec2 corners[4] = {placement.toScreen.Apply(low), placement.toScreen.Apply(low + Vec2(width, 0)),
                                 placement.toScreen.Apply(low + Vec2(width, height)),
                                 placement.toScreen.Apply(low + Vec2(0, height))};
        out.Solid_Quad(corners, colour * Vec4(1, 1, 1, 0.5f));
      }
      // Blanks draw nothing but still take their step, so the gaps between words remain.
      x += advance;
    }
    top -= pitch;
  }
}

}  // namespace

const Text_Layout& Text::Layout() const { return Layout_In(UI_Layout::Local_Rect(transform())); }

int Text::Drawn_Font_Size() const {
  // Called for its effect on the cache: cache.size may be out of date until the layout has run.
  Layout();
  return cache.size;
}

// The reference returned points into the cache, so a later call with another box or changed
// settings overwrites what it refers to.
const Text_Layout& Text::Layout_In(const Rect_Box& box) const {
  const Font* f = Resolved_Font();
  const bool wrap = horizontalOverflow == Horizontal_Overflow::Wrap;
  const bool truncate = verticalOverflow == Vertical_Overflow::Truncate;
  Cache& c = cache;
  // A new setting that affects the layout must be added both to this test and to the cache filled
  // below, or an old layout would be reused after it changes.
  if (c.valid && c.text == text && c.font == f && c.fontSize == fontSize && c.minSize == resizeTextMinSize &&
      c.maxSize == resizeTextMaxSize && c.lineSpacing == lineSpacing && c.alignment == alignment && c.wrap == wrap &&
      c.truncate == truncate && c.bestFit == resizeTextForBestFit && c.boxMin == box.min && c.boxMax == box.max)
    return c.layout;

  // Filled by position, so the order must match the fields of Cache. The size starts as fontSize
  // and keeps that value unless best fit replaces it.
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
  if (!Resolved_Font()) {
    Draw_Boxes(out, placement, Decode_Utf8(text), float(fontSize), alignment, colour);
    return;
  }
  // Must come before cache.size is read below, since this call brings it up to date for the
  // placement's box.
  const Text_Layout& layout = Layout_In(placement.box);
  if (layout.glyphs.empty()) return;

  // Glyphs are rasterised for the canvas's scale, not for animated scales
  // below it, so a window growing open does not fill the atlas with sizes.
  const float canvasScale = placement.canvasScale;
  // Size 18 at a canvas scale of 1.5 gives 27 pixels. The floor of 1 keeps the division below from
  // being by zero.
  const int pixelSize = std::max(1, int(std::lround(float(cache.size) * canvasScale)));
  // Here 18 / 27, about 0.667. It undoes the rounding of the pixel size, so the text keeps its
  // laid-out size.
  const float toLocal = float(cache.size) / float(pixelSize);  // local units per glyph pixel
  const Affine_2D& map = placement.toScreen;
  // Unrotated, unscaled text is put on whole pixels, so it stays sharp.
  const bool snap = map.Is_Axis_Aligned() && std::abs(map.xAxis.x * toLocal - 1.0f) < 0.01f &&
                    std::abs(map.yAxis.y * toLocal - 1.0f) < 0.01f;
  Glyph_Atlas& atlas = out.Atlas();

  auto Draw = [&](Vec2 offset, Vec4 tint) {
    for (const Laid_Out_Glyph& g : layout.glyphs) {
      const Glyph_Atlas::Entry e = atlas.Glyph(*g.font, g.glyph, pixelSize);
      // Nothing to draw; pens come from the layout, so skipping a glyph does not shift the ones
      // after it.
      if (e.width == 0) continue;
      Vec2 pen = map.Apply(g.pen + offset);
      if (snap) pen = glm::round(pen);
      // The entry's top is measured upward from the pen: a top of 10 and a height of 14 put the
      // lower edge at -4.
      const Vec2 low = map.Apply_Linear(Vec2(float(e.left), float(e.top - e.height)) * toLocal);
      const Vec2 across = map.Apply_Linear(Vec2(float(e.width), 0) * toLocal);
      const Vec2 up = map.Apply_Linear(Vec2(0, float(e.height)) * toLocal);
      const Vec2 origin = pen + low;
      const Vec2 corners[4] = {origin, origin + across, origin + across + up, origin + up};
      const float x0 = float(e.x), x1 = float(e.x + e.width), top = float(e.y), bottom = float(e.y + e.height);
      // Atlas rows run downward while the quad's corners start at its lower edge, so the first two
      // corners take the bottom row.
      const Vec2 uvs[4] = {{x0, bottom}, {x1, bottom}, {x1, top}, {x0, top}};
      out.Textured_Quad(corners, uvs, tint);
    }
  };
  // Drawn first so the text covers it. Multiplying by the text's alpha makes the shadow fade along
  // with it.
  if (shadowOffset != Vec2(0)) Draw(shadowOffset, shadowColor * Vec4(1, 1, 1, colour.w));
  Draw(Vec2(0), colour);
}

}  // namespace sortie
