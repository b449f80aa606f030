/*
 * Holds pixel lookups over a picture in memory and moves pictures to and from PNG files through
 * stb, whose code is compiled privately into this unit. Both directions use tightly packed
 * four-byte RGBA pixels, so the index arithmetic in the lookups also fits what the reader stores.
 */
#include "platform/render/picture.h"

#include <algorithm>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
// The pictures read are icons: a larger one is refused before it is decoded.
#define STBI_MAX_DIMENSIONS 4096
#include <stb/stb_image.h>

#include "platform/log/log.h"

namespace sortie {

Vec4 Picture::Pixel(int x, int y) const {
  // Coordinates outside the picture read as transparent black, which also keeps the index below
  // from wrapping on negatives.
  if (x < 0 || y < 0 || x >= width || y >= height) return Vec4(0);
  const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

Vec4 Picture::Mean(int x, int y, int w, int h) const {
  // Only the overlap is averaged: with width 10, x = -2 and w = 5 cover columns 0 to 2, and the
  // sum is divided by those columns' pixels alone.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
  Vec4 sum(0);
  int count = 0;
  for (int j = y0; j < y1; ++j)
    for (int i = x0; i < x1; ++i) {
      sum += Pixel(i, j);
      ++count;
    }
  return count ? sum / float(count) : Vec4(0);
}

bool Write_Png(const Picture& image, const std::string& path) {
  // The encoder trusts the dimensions it is given, so a buffer too short for them is refused here.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) {
    Log::Error("Screenshot '" + path + "' was not written: the picture is empty.");
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    Log::Error("Screenshot '" + path + "' could not be written.");
    return false;
  }
  return true;
}

Picture Read_Png(const std::string& path) {
  Picture picture;
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels) return picture;
  picture.width = w;
  picture.height = h;
  picture.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  return picture;
}

}  // namespace sortie
