#include "platform/ui/font.h"

#include <stb/stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/log/log.h"

namespace sortie {

struct Font::Info {
  stbtt_fontinfo font;
};

namespace {
uint32_t Next_Font_Id() {
  static uint32_t next = 0;
  return ++next;
}
}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("Font '" + path + "' could not be opened; texts that use it are not drawn.");
    return nullptr;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::shared_ptr<Font> font(new Font(path, std::move(data)));
  if (!font->info) {
    Log::Error("Font '" + path + "' is not a TrueType font this game can read.");
    return nullptr;
  }
  return font;
}

Font::Font(std::string path, std::vector<unsigned char> bytes)
    : path(std::move(path)), id(Next_Font_Id()), data(std::move(bytes)) {
  if (data.size() < 12) return;
  const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  auto candidate = std::make_unique<Info>();
  if (offset < 0 || !stbtt_InitFont(&candidate->font, data.data(), offset)) return;
  info = std::move(candidate);
  stbtt_GetFontVMetrics(&info->font, &ascent, &descent, &lineGap);
}

Font::~Font() = default;

float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info->font, size); }

int Font::Glyph_Index(char32_t codePoint) const { return stbtt_FindGlyphIndex(&info->font, int(codePoint)); }
float Font::Ascent(float size) const { return ascent * Scale(size); }
float Font::Descent(float size) const { return -descent * Scale(size); }
float Font::Line_Gap(float size) const { return lineGap * Scale(size); }

float Font::Advance(int glyph, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info->font, glyph, &advance, &bearing);
  return advance * Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
  return stbtt_GetGlyphKernAdvance(&info->font, left, right) * Scale(size);
}

Glyph_Bitmap Font::Rasterize(int glyph, float pixelSize) const {
  Glyph_Bitmap bitmap;
  const float scale = Scale(pixelSize);
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&info->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
  bitmap.width = std::max(0, x1 - x0);
  bitmap.height = std::max(0, y1 - y0);
  bitmap.left = x0;
  bitmap.top = -y0;
  if (bitmap.width == 0 || bitmap.height == 0) return bitmap;
  bitmap.pixels.assign(size_t(bitmap.width) * bitmap.height, 0);
  stbtt_MakeGlyphBitmap(&info->font, bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.width, scale, scale,
                        glyph);
  return bitmap;
}

}  // namespace sortie
