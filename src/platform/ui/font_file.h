#pragma once
// A TrueType file read as outside input: a damaged file (a broken package,
// a full disk) must be refused, never read out of bounds. Check() walks
// every table the game reads and every glyph's outline before the
// rasteriser sees any of it; the character map and the kerning pairs are
// looked up here with checked reads.
#include <cstddef>
#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sortie {

class Font_File {
 public:
  // Empty when the file is fit to use; otherwise what is wrong with it.
  std::string Check(std::span<const unsigned char> file);

  uint32_t Font_Offset() const { return fontOffset; }  // of the first font in a collection
  int Glyph_Count() const { return numGlyphs; }
  int Glyph_Index(char32_t codePoint) const;           // 0 when missing
  int Kerning(int left, int right) const;              // font units, from the kern table

 private:
  struct Table {
    uint32_t offset = 0, length = 0;
    bool found = false;
  };
  std::string Check_Font(uint32_t at);
  std::string Check_Glyphs();
  std::string Check_Cmap();
  Table Find(uint32_t at, const char* tag) const;

  // Checked big-endian reads: `ok` drops to false on the first read past
  // the end of `range` (a table, or the whole file).
  struct Reader {
    std::span<const unsigned char> range;
    bool ok = true;
    uint32_t U8(size_t at);
    uint32_t U16(size_t at);
    int32_t S16(size_t at);
    uint32_t U32(size_t at);
  };
  Reader In(const Table& t) const;

  struct Glyph_Box {
    int32_t xMin = INT32_MAX, yMin = INT32_MAX, xMax = INT32_MIN, yMax = INT32_MIN;
    void Include(int64_t x, int64_t y);
  };
  std::string Check_Glyph(int glyph, int depth);
  std::string Check_Simple_Outline(Reader& g, int32_t contours, uint32_t& points, Glyph_Box& drawn);
  std::string Check_Composite(Reader& g, int depth, uint32_t& points, Glyph_Box& drawn);

  std::span<const unsigned char> data;
  uint32_t fontOffset = 0;
  int numGlyphs = 0;
  bool longLoca = false;
  Table cmap, head, hhea, hmtx, loca, glyf, maxp, kern;
  uint32_t charMap = 0;  // the chosen subtable, from the start of cmap
  uint32_t charMapFormat = 0;
  // Per glyph: 0 not yet checked, 1 being checked, 2 fine; and the points
  // of its outline with every component unfolded (bounds the work).
  std::vector<uint8_t> glyphState;
  std::vector<uint32_t> glyphPoints;
  std::vector<int32_t> glyphBoxes;  // x min, y min, x max, y max of the drawn points
  std::vector<uint8_t> scratchFlags;  // kept between glyphs: checking is one pass over the file
  std::vector<int32_t> scratchXs;
};

}  // namespace sortie
