#pragma once
// The user interface, drawn last at the window's full resolution whatever
// the render scale: one vertex upload, one draw call per command.
#include <cstdint>
#include <unordered_map>

#include "platform/backend/gl/gl_state.h"
#include "platform/ui/ui_draw_data.h"

namespace sortie::gl {

class Gl_UI_Pass {
 public:
  Gl_UI_Pass();
  ~Gl_UI_Pass();
  Gl_UI_Pass(const Gl_UI_Pass&) = delete;
  void Draw(const UI_Draw_Data& ui, int width, int height, Gl_State& state);

 private:
  struct Texture {
    GLuint id = 0;
    uint64_t version = ~0ull;
  };
  GLuint Texture_For(const UI_Texture& source);

  GLuint program = 0, vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLint screenLocation = -1;
  std::unordered_map<uint32_t, Texture> textures;
};

}  // namespace sortie::gl
