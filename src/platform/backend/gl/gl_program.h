#pragma once
// Shader programs from GLSL ES 3.00 source. A program that fails to build is
// reported with its name and the compiler's message, and its pass is skipped.
#include <string>

#include "platform/backend/gl/gl_api.h"

namespace sortie::gl {

// Binding point of the per-frame uniform block every program shares.
inline constexpr GLuint kFrame_Block_Binding = 0;

// Returns 0 after logging the error when compiling or linking fails. Vertex
// inputs carry their locations in the source (layout(location = n)).
GLuint Build_Program(const std::string& name, const char* vertexSource, const char* fragmentSource);

}  // namespace sortie::gl
