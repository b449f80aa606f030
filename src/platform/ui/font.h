#pragma once
// A TrueType font: glyph look-up, metrics at any size and glyph bitmaps.
// Sizes are em sizes; metrics scale linearly, so layout needs no bitmaps.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sortie {

struct Glyph_Bitmap {
  int width = 0;
  int height = 0;
  int left = 0;  // from the pen to the bitmap's left column, pixels
  int top = 0;   // from the baseline up to the bitmap's top row, pixels
  std::vector<uint8_t> pixels;  // coverage, top row first
};

class Font {
 public:
  // Reads a font file; logs one error naming the file and gives null when it
  // is missing, damaged or not a font it can read. Every table and glyph
  // is checked first, so a damaged file never crashes the game.
  static std::shared_ptr<Font> Load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;

  const std::string& Path() const { return path; }
  uint32_t Id() const { return id; }

  int Glyph_Index(char32_t codePoint) const;  // 0: the font has no such glyph
  float Ascent(float size) const;    // above the baseline
  float Descent(float size) const;   // below the baseline, positive
  float Line_Gap(float size) const;
  float Line_Height(float size) const { return Ascent(size) + Descent(size) + Line_Gap(size); }
  float Advance(int glyph, float size) const;
  float Kerning(int left, int right, float size) const;
  Glyph_Bitmap Rasterize(int glyph, float pixelSize) const;

 private:
  struct Info;
  Font(std::string path, std::vector<unsigned char> data, std::string& problem);
  bool Has_Glyph(int glyph) const;
  float Scale(float size) const;

  std::string path;
  uint32_t id = 0;
  std::vector<unsigned char> data;
  std::unique_ptr<Info> info;
  int ascent = 0, descent = 0, lineGap = 0;  // font units
};

// The fonts the game ships with, loaded on first use.
enum class Font_Face : uint8_t { Sans, Japanese_Gothic };

namespace Fonts {
// Null when the font file cannot be read (logged once).
std::shared_ptr<const Font> Get(Font_Face face);
// Where a face is read from (the browser build mounts the files elsewhere).
void Set_Path(Font_Face face, std::string path);
const std::string& Path(Font_Face face);
// The font that draws a code point the chosen font lacks: the first built-in
// face that has it, or null.
const Font* Fallback_For(char32_t codePoint, const Font* chosen);
}  // namespace Fonts

}  // namespace sortie
