/*
 * Turns a font, glyph index and pixel size into a place in one texture, rasterising only on a
 * cache miss. Glyph looks up a packed key, then asks Place for room, which may call Resize. When
 * that fails, Glyph clears everything, sets the restarted flag and tries once more. Changes to the
 * pixels raise texture.version.
 */
#include "platform/ui/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/log/log.h"
#include "platform/ui/font.h"

namespace sortie {
namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding between glyphs
constexpr int kWhite_Size = 4;
}  // namespace

Glyph_Atlas::Glyph_Atlas() {
  texture.id = 1;
  texture.format = UI_Texture_Format::A8;
  Clear();
}

void Glyph_Atlas::Clear() {
  entries.clear();
  shelves.clear();
  texture.width = kWidth;
  texture.height = kStart_Height;
  texture.pixels.assign(size_t(kWidth) * kStart_Height, 0);
  int x = 0, y = 0;
  // With no shelves yet this lands at 0, 0, so the block covers texels 0 to 3 and White_Texel at
  // 2, 2 lies inside it.
  Place(kWhite_Size, kWhite_Size, x, y);
  for (int row = 0; row < kWhite_Size; ++row) std::memset(&texture.pixels[size_t(row) * kWidth], 255, kWhite_Size);
  ++texture.version;
}

bool Glyph_Atlas::Take_Restarted() {
  const bool was = restarted;
  restarted = false;
  return was;
}

void Glyph_Atlas::Resize(int height) {
  // The width never changes, so rows keep their offsets and entries already handed out stay valid.
  texture.pixels.resize(size_t(kWidth) * height, 0);
  texture.height = height;
  ++texture.version;
}

bool Glyph_Atlas::Place(int width, int height, int& x, int& y) {
  const int w = width + kPadding, h = height + kPadding;
  if (w > kWidth || h > kMax_Height) return false;
  // The lowest shelf that is tall enough without wasting much of its height.
  for (Shelf& shelf : shelves) {
    // With h = 21, shelves from 21 to 30 high qualify (21 + 7 + 2).
    if (shelf.height >= h && shelf.height <= h + h / 3 + 2 && shelf.used + w <= kWidth) {
      x = shelf.used;
      y = shelf.y;
      shelf.used += w;
      return true;
    }
  }
  const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
  if (top + h > texture.height) {
    int grown = texture.height;
    while (top + h > grown && grown < kMax_Height) grown *= 2;
    if (top + h > grown) return false;
    Resize(grown);
  }
  shelves.push_back({top, h, w});
  x = 0;
  y = top;
  return true;
}

Glyph_Atlas::Entry Glyph_Atlas::Glyph(const Font& font, int glyph, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMax_Pixel_Size);
  // Font id from bit 40, glyph in 24 bits from bit 16, size in the low 16, which the clamp to 256
  // fits.
  const uint64_t key = (uint64_t(font.Id()) << 40) | (uint64_t(uint32_t(glyph) & 0xFFFFFF) << 16) | uint64_t(pixelSize);
  if (auto found = entries.find(key); found != entries.end()) return found->second;

  const Glyph_Bitmap bitmap = font.Rasterize(glyph, float(pixelSize));
  Entry entry;
  entry.width = bitmap.width;
  entry.height = bitmap.height;
  entry.left = bitmap.left;
  entry.top = bitmap.top;
  if (bitmap.width > 0 && bitmap.height > 0) {
    if (!Place(bitmap.width, bitmap.height, entry.x, entry.y)) {
      // Full at the largest size: start over with only what is asked for
      // from now on; the caller builds its frame again.
      Clear();
      restarted = true;
      if (!Place(bitmap.width, bitmap.height, entry.x, entry.y)) {
        Log::Error("A glyph of " + std::to_string(pixelSize) + " pixels does not fit the glyph atlas.");
        entry.width = entry.height = 0;
      }
    }
    for (int row = 0; row < entry.height; ++row)
      std::memcpy(&texture.pixels[size_t(entry.y + row) * kWidth + entry.x], &bitmap.pixels[size_t(row) * bitmap.width],
                  size_t(bitmap.width));
    ++texture.version;
  }
  // Empty bitmaps are cached too, so a blank glyph is rasterised once.
  return entries.emplace(key, entry).first->second;
}

}  // namespace sortie
