/*
 * Compiles a vertex and a fragment shader, links them and connects the result to the shared frame
 * uniforms. Each failure is logged under the given name, whatever was created is deleted, and the
 * caller gets 0.
 */
#include "platform/backend/gl/gl_program.h"

#include <vector>

#include "platform/log/log.h"

namespace sortie::gl {
namespace {

std::string Info_Log(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length includes the closing zero and is 0 when there is no log; at least one
  // zeroed char keeps the result a valid empty string.
  std::vector<char> text(size_t(length > 1 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return text.data();
}

GLuint Compile(const std::string& name, GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    Log::Error("Shader '" + name + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile: " + Info_Log(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint Build_Program(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this check, so one build reports the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("Shader '" + name + "' does not link: " + Info_Log(program, true));
    glDeleteProgram(program);
    return 0;
  }
  // GLSL ES 3.00 cannot name a block's binding in the source, so it is set here. Programs without
  // the block, such as the vignette's, skip this.
  const GLuint block = glGetUniformBlockIndex(program, "Frame");
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, kFrame_Block_Binding);
  return program;
}

}  // namespace sortie::gl
