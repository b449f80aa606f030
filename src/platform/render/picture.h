#pragma once
// A picture in memory: RGBA bytes, rows from the top. Screenshots are read
// into one and written out as PNG files.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/types.h"

namespace sortie {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, top row first

  // Colour at a pixel counted from the top-left, 0..1 per channel.
  Vec4 Pixel(int x, int y) const;
  // Mean colour of a rectangle (top-left origin), clipped to the picture.
  Vec4 Mean(int x, int y, int w, int h) const;
};

// Writes a PNG; false after an error line naming the file.
bool Write_Png(const Picture& image, const std::string& path);
// Reads a PNG as RGBA; an empty picture when the file is missing or is not a
// PNG it can read (the caller says what it does without it).
Picture Read_Png(const std::string& path);

}  // namespace sortie
