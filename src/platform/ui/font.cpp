/*
 * Loads a font file into memory and serves metrics and glyph bitmaps from it through stb_truetype.
 * Load reads the bytes, and the constructor has Font_File check them before the rasteriser sees
 * them. A Font leaves Load only when info is set, which is why the other methods use info without
 * testing it. Metrics are kept in font units and multiplied by Scale for each request.
 */
#include "platform/ui/font.h"

#include <stb/stb_truetype.h>

#include <cmath>
#include <fstream>

#include "platform/log/log.h"
#include "platform/ui/font_file.h"

namespace sortie {

struct Font::Info {
  Font_File file;  // checked before the rasteriser reads anything
  stbtt_fontinfo font;
};

namespace {
constexpr size_t kMax_Font_Bytes = size_t(64) << 20;
constexpr float kMax_Raster_Size = 1024;
constexpr int kMax_Bitmap_Width = 1024, kMax_Bitmap_Height = 2048;  // the glyph atlas at its largest

// Ids start at 1, and a font that fails its check uses one up too.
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
  // Read in one piece, and only up to a size no real font reaches.
  std::vector<unsigned char> data;
  unsigned char chunk[1 << 16];
  // The last chunk is usually short: read then fails but gcount is above zero, so its bytes are
  // still added. The next read gets nothing and ends the loop.
  while (file.read(reinterpret_cast<char*>(chunk), sizeof chunk) || file.gcount() > 0) {
    data.insert(data.end(), chunk, chunk + file.gcount());
    if (data.size() > kMax_Font_Bytes) {
      Log::Error("Font '" + path + "' is too large to be a font; texts that use it are drawn with another font.");
      return nullptr;
    }
  }
  if (file.bad()) {
    Log::Error("Font '" + path + "' could not be read to the end; texts that use it are drawn with another font.");
    return nullptr;
  }
  std::string problem;
  // The constructor is private, so make_shared could not call it.
  std::shared_ptr<Font> font(new Font(path, std::move(data), problem));
  if (!font->info) {
    Log::Error("Font '" + path + "' is damaged or not a TrueType font this game can read (" + problem +
               "); texts that use it are drawn with another font.");
    return nullptr;
  }
  return font;
}

// Reports failure by leaving info null and the reason in problem. Both the checker and
// stb_truetype work on the bytes in data without a copy, so data must not change or move while
// info exists.
Font::Font(std::string path, std::vector<unsigned char> bytes, std::string& problem)
    : path(std::move(path)), id(Next_Font_Id()), data(std::move(bytes)) {
  auto candidate = std::make_unique<Info>();
  problem = candidate->file.Check(data);
  if (!problem.empty()) return;
  if (!stbtt_InitFont(&candidate->font, data.data(), int(candidate->file.Font_Offset()))) {
    problem = "the rasteriser refused it";
    return;
  }
  info = std::move(candidate);
  stbtt_GetFontVMetrics(&info->font, &ascent, &descent, &lineGap);
}

bool Font::Has_Glyph(int glyph) const { return glyph >= 0 && glyph < info->file.Glyph_Count(); }

// Defined here because unique_ptr needs the complete Info to delete it.
Font::~Font() = default;

// Pixels per font unit: with 2048 units per em, size 32 gives 1/64.
float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info->font, size); }

int Font::Glyph_Index(char32_t codePoint) const { return info->file.Glyph_Index(codePoint); }
float Font::Ascent(float size) const { return ascent * Scale(size); }
// The font stores descent as a negative number: -512 units at a scale of 1/64 come out as 8.
float Font::Descent(float size) const { return -descent * Scale(size); }
float Font::Line_Gap(float size) const { return lineGap * Scale(size); }

float Font::Advance(int glyph, float size) const {
  if (!Has_Glyph(glyph)) return 0;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info->font, glyph, &advance, &bearing);
  return advance * Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
  if (!Has_Glyph(left) || !Has_Glyph(right)) return 0;
  return float(info->file.Kerning(left, right)) * Scale(size);
}

Glyph_Bitmap Font::Rasterize(int glyph, float pixelSize) const {
  Glyph_Bitmap bitmap;
  // Written as a negated range so that a NaN size is refused too.
  if (!Has_Glyph(glyph) || !(pixelSize > 0 && pixelSize <= kMax_Raster_Size)) return bitmap;
  const float scale = Scale(pixelSize);
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&info->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
  bitmap.width = std::max(0, x1 - x0);
  bitmap.height = std::max(0, y1 - y0);
  bitmap.left = x0;
  // stb_truetype counts y downwards, so a box starting at y0 = -12 has its top row 12 pixels above
  // the baseline.
  bitmap.top = -y0;
  // A glyph box larger than the atlas could ever hold is a damaged one.
  if (bitmap.width == 0 || bitmap.height == 0 || bitmap.width > kMax_Bitmap_Width ||
      bitmap.height > kMax_Bitmap_Height) {
    bitmap.width = bitmap.height = 0;
    return bitmap;
  }
  bitmap.pixels.assign(size_t(bitmap.width) * bitmap.height, 0);
  stbtt_MakeGlyphBitmap(&info->font, bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.width, scale, scale,
                        glyph);
  return bitmap;
}

}  // namespace sortie
