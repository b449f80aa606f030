/*
 * Draws a frame's interface from one shared vertex and index list, in command order with depth
 * testing off, so later commands cover earlier ones. Draw first refreshes textures whose version
 * changed, then uploads both lists, then walks the commands and switches texture or scissor test
 * only where they differ from what is set. Textures are kept by id until the pass is destroyed.
 * The constructor and destructor call GL directly, so a context must be current for both.
 */
#include "platform/backend/gl/gl_ui_pass.h"

#include <vector>

#include "platform/backend/gl/gl_program.h"
#include "platform/log/log.h"

namespace sortie::gl {
namespace {

// Maps pixels to clip space with the origin at the bottom left: on a screen 1280 wide, x = 0 gives
// -1, 640 gives 0 and 1280 gives 1.
const char* kVertex = R"(#version 300 es
uniform vec2 uScreen;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColour;
out vec4 outColour;
void main() { outColour = vColour * texture(uTexture, vUv); }
)";

}  // namespace

Gl_UI_Pass::Gl_UI_Pass() {
  program = Build_Program("ui", kVertex, kFragment);
  if (program) {
    screenLocation = glGetUniformLocation(program, "uScreen");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
  }
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  // Each pointer call records the array buffer bound at that moment in the vertex array, so the
  // buffer has to be bound before these lines.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UI_Vertex), (void*)offsetof(UI_Vertex, position));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UI_Vertex), (void*)offsetof(UI_Vertex, uv));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UI_Vertex), (void*)offsetof(UI_Vertex, rgba));
  glGenBuffers(1, &indexBuffer);
  // The index buffer binding is part of the vertex array, so it must be made while vao is bound;
  // Draw relies on it for its index upload.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBindVertexArray(0);
}

Gl_UI_Pass::~Gl_UI_Pass() {
  glDeleteProgram(program);
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteBuffers(1, &indexBuffer);
  for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
}

// Coverage textures are widened to white with that alpha, so every command
// runs the same program and switching textures is the only change.
GLuint Gl_UI_Pass::Texture_For(const UI_Texture& source) {
  Texture& t = textures[source.id];
  if (t.id && t.version == source.version) return t.id;
  const size_t texels = size_t(source.width) * size_t(source.height);
  const size_t bytesPerTexel = source.format == UI_Texture_Format::A8 ? 1 : 4;
  // The size test comes first because a negative side would turn into a huge number in texels.
  if (source.width <= 0 || source.height <= 0 || source.pixels.size() < texels * bytesPerTexel) {
    Log::Error("UI texture " + std::to_string(source.id) + " has fewer pixels than its size; it is not drawn.");
    // Recording the version even on failure keeps the same bad pixels from being reported again in
    // each frame.
    t.version = source.version;
    return t.id;
  }
  std::vector<uint8_t> rgba;
  const uint8_t* pixels = source.pixels.data();
  if (source.format == UI_Texture_Format::A8) {
    rgba.resize(texels * 4);
    for (size_t i = 0; i < texels; ++i) {
      rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
      rgba[i * 4 + 3] = source.pixels[i];
    }
    pixels = rgba.data();
  }
  if (!t.id) glGenTextures(1, &t.id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source.width, source.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t.version = source.version;
  return t.id;
}

void Gl_UI_Pass::Draw(const UI_Draw_Data& ui, int width, int height, Gl_State& state) {
  if (!program || ui.commands.empty() || ui.vertices.empty()) return;
  state.Use_Program(program);
  state.Bind_Vertex_Array(vao);
  state.Set_Blend(Blend::Alpha);
  state.Set_Depth(Depth::Off);
  state.Set_Cull(false);
  // Texture uploads bind textures behind the state's back; forget the binding.
  for (const UI_Texture* t : ui.textures)
    if (textures[t->id].version != t->version) {
      Texture_For(*t);
      // With 0 remembered, the next Bind_Texture for a real texture cannot match and does reach
      // GL.
      state.Bind_Texture(0);
    }
  glUniform2f(screenLocation, float(ui.screenWidth > 0 ? ui.screenWidth : width),
              float(ui.screenHeight > 0 ? ui.screenHeight : height));
  state.Count_Change();
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ui.vertices.size() * sizeof(UI_Vertex)), ui.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ui.indices.size() * 4), ui.indices.data(), GL_STREAM_DRAW);
  state.Count_Upload();

  bool scissorOn = false;
  for (const UI_Draw_Command& c : ui.commands) {
    // Skips a range that runs past the list: first 3 with count 6 needs 9 indices, so a list of 6
    // is too short.
    if (c.indexCount == 0 || size_t(c.firstIndex) + c.indexCount > ui.indices.size()) continue;
    const UI_Texture* source = ui.Find_Texture(c.textureId);
    const GLuint texture = source ? textures[source->id].id : 0;
    if (!texture) continue;
    state.Bind_Texture(texture);
    if (c.scissor.enabled != scissorOn) {
      scissorOn = c.scissor.enabled;
      if (scissorOn) {
        glEnable(GL_SCISSOR_TEST);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      state.Count_Change();
    }
    if (scissorOn) glScissor(c.scissor.x, c.scissor.y, c.scissor.width, c.scissor.height);
    // The offset is in bytes: first index 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT, (void*)(size_t(c.firstIndex) * 4));
    state.Count_Draw(c.indexCount / 3, 1);
  }
  // Gl_State does not track the scissor test; left on, it would clip later draws and clears, and
  // the next Draw assumes it starts off.
  if (scissorOn) glDisable(GL_SCISSOR_TEST);
}

}  // namespace sortie::gl
