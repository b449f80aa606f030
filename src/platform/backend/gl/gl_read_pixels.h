#pragma once
// Reads what the bound framebuffer shows into an image (screenshots, tests).
#include "platform/render/picture.h"

namespace sortie::gl {

Picture Read_Framebuffer(unsigned framebuffer, int width, int height);

}  // namespace sortie::gl
