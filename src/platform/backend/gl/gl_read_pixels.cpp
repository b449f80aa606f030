#include "platform/backend/gl/gl_read_pixels.h"

#include <cstring>

#include "platform/backend/gl/gl_api.h"

namespace sortie::gl {

Picture Read_Framebuffer(unsigned framebuffer, int width, int height) {
  Picture image;
  image.width = width;
  image.height = height;
  image.rgba.resize(size_t(width) * size_t(height) * 4);
  std::vector<uint8_t> bottomUp(image.rgba.size());
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL counts rows from the bottom, pictures from the top; a screenshot is
  // opaque whatever alpha the window keeps.
  const size_t row = size_t(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(&image.rgba[size_t(y) * row], &bottomUp[size_t(height - 1 - y) * row], row);
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace sortie::gl
