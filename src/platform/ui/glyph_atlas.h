#pragma once
// The user interface's one texture: glyph bitmaps packed on shelves as texts
// need them, plus a white block that solid shapes sample. It grows when
// full; at its largest it starts over, and the frame is built again.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/types.h"
#include "platform/ui/ui_draw_data.h"

namespace sortie {

class Font;

class Glyph_Atlas {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kStart_Height = 512;
  static constexpr int kMax_Height = 2048;  // every GLES 3 device takes 2048
  static constexpr int kMax_Pixel_Size = 256;

  struct Entry {
    int x = 0, y = 0, width = 0, height = 0;  // texels; y is the bitmap's top row
    int left = 0, top = 0;                    // bitmap placement from the pen, pixels
  };

  Glyph_Atlas();

  // The glyph at a pixel size, rasterised the first time it is asked for. A
  // glyph that does not fit even a fresh atlas comes back empty.
  Entry Glyph(const Font& font, int glyph, int pixelSize);
  Vec2 White_Texel() const { return Vec2(2.0f, 2.0f); }
  const UI_Texture& Texture() const { return texture; }
  size_t Glyph_Count() const { return entries.size(); }

  // True once after the atlas had to start over: entries handed out before
  // that are gone, so what was built with them must be built again.
  bool Take_Restarted();
  void Clear();

 private:
  struct Shelf {
    int y = 0, height = 0, used = 0;
  };
  bool Place(int width, int height, int& x, int& y);
  void Resize(int height);

  UI_Texture texture;
  std::unordered_map<uint64_t, Entry> entries;
  std::vector<Shelf> shelves;
  bool restarted = false;
};

}  // namespace sortie
