#pragma once
// Measures of a region of a picture, for checking what a screenshot shows
// without comparing it pixel by pixel.
#include <algorithm>
#include <cmath>

#include "platform/render/picture.h"

namespace sortie::test {

// A region in fractions of the picture (0..1), origin at the top-left.
struct Region {
  float x0, y0, x1, y1;
};

struct Pixel_Box {
  int x0, y0, x1, y1;
};

inline Pixel_Box To_Pixels(const Picture& image, Region r) {
  return {std::clamp(int(r.x0 * float(image.width)), 0, image.width),
          std::clamp(int(r.y0 * float(image.height)), 0, image.height),
          std::clamp(int(r.x1 * float(image.width)), 0, image.width),
          std::clamp(int(r.y1 * float(image.height)), 0, image.height)};
}

inline float Luminance(Vec4 c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }

inline Vec4 Mean_Colour(const Picture& image, Region r) {
  const Pixel_Box b = To_Pixels(image, r);
  return image.Mean(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
}

// Spread of the luminance: a flat colour gives 0, waves and glitter more.
inline float Luminance_Deviation(const Picture& image, Region r) {
  const Pixel_Box b = To_Pixels(image, r);
  double sum = 0, sum2 = 0;
  int n = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) {
      const double l = Luminance(image.Pixel(x, y));
      sum += l;
      sum2 += l * l;
      ++n;
    }
  if (n == 0) return 0;
  const double mean = sum / n;
  return float(std::sqrt(std::max(0.0, sum2 / n - mean * mean)));
}

// Mean step in luminance between neighbouring pixels: crisp edges score
// high, a picture scaled up from a smaller one scores low.
inline float Sharpness(const Picture& image, Region r) {
  const Pixel_Box b = To_Pixels(image, r);
  double sum = 0;
  int n = 0;
  for (int y = b.y0; y + 1 < b.y1; ++y)
    for (int x = b.x0; x + 1 < b.x1; ++x) {
      const float l = Luminance(image.Pixel(x, y));
      sum += std::fabs(l - Luminance(image.Pixel(x + 1, y))) + std::fabs(l - Luminance(image.Pixel(x, y + 1)));
      ++n;
    }
  return n ? float(sum / n) : 0.0f;
}

// Mean difference per channel between two pictures of the same size.
inline float Mean_Difference(const Picture& a, const Picture& b, Region r) {
  const Pixel_Box box = To_Pixels(a, r);
  double sum = 0;
  int n = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const Vec4 d = glm::abs(a.Pixel(x, y) - b.Pixel(x, y));
      sum += (d.x + d.y + d.z) / 3.0;
      ++n;
    }
  return n ? float(sum / n) : 0.0f;
}

}  // namespace sortie::test
