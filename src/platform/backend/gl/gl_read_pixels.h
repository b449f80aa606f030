#pragma once
// Reads what the bound framebuffer shows into an image (screenshots, tests).
#include "platform/render/image.h"

namespace sortie::gl {

Image Read_Framebuffer(unsigned framebuffer, int width, int height);

}  // namespace sortie::gl
