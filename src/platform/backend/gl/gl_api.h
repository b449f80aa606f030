#pragma once
// The one place that names the GL headers. Everything here is OpenGL ES 3.0
// with GLSL ES 3.00, which is also WebGL2, so the browser build reuses it.
#include <GLES3/gl3.h>
