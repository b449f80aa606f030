#pragma once
// What the user interface asks the renderer to draw this frame: one vertex and
// index list for every enabled canvas, in draw order, cut into commands.
//
// Drawing it:
//   - positions are window pixels, origin bottom-left (glViewport space);
//   - colours are straight (not premultiplied) alpha, four bytes in memory
//     R, G, B, A (GL_UNSIGNED_BYTE, normalised); blend SRC_ALPHA,
//     ONE_MINUS_SRC_ALPHA; no depth test, no culling (mirrored widgets flip
//     their winding);
//   - a command samples its texture with linear filtering and clamp-to-edge:
//     an A8 texture gives colour * (1, 1, 1, texel.r), an RGBA8 texture gives
//     colour * texel;
//   - a command with a scissor clips to it (pixels, origin bottom-left).
// Shapes are triangles with a one-pixel soft fringe; solid areas sample the
// atlas's white texel, so a whole canvas usually is a single command.
#include <cstdint>
#include <vector>

#include "platform/math/types.h"

namespace sortie {

struct UI_Vertex {
  Vec2 position;  // pixels, origin bottom-left
  Vec2 uv;        // 0..1 across the command's texture, v = 0 at its first row
  uint32_t rgba;  // Pack_Rgba
};

// Four bytes R, G, B, A in memory order on every target we build for.
constexpr uint32_t Pack_Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
}
// Components clamped to 0..1, rounded to the nearest byte.
inline uint32_t Pack_Rgba(Vec4 colour) {
  const Vec4 c = glm::clamp(colour, Vec4(0.0f), Vec4(1.0f)) * 255.0f + 0.5f;
  return Pack_Rgba(uint8_t(c.x), uint8_t(c.y), uint8_t(c.z), uint8_t(c.w));
}

enum class UI_Texture_Format : uint8_t {
  A8,     // one byte a texel: coverage (upload as GL_R8 and read .r)
  RGBA8,  // four bytes a texel, straight alpha
};

struct UI_Texture {
  uint32_t id = 0;  // stable for the run; never 0 for a real texture
  UI_Texture_Format format = UI_Texture_Format::A8;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows from the first (v = 0) upwards, tightly packed
  // Changes whenever pixels or size change (the glyph atlas grows as new
  // glyphs are met): upload again when it differs from the uploaded one.
  uint64_t version = 0;
};

struct UI_Scissor {
  bool enabled = false;
  int x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left
};

struct UI_Draw_Command {
  uint32_t textureId = 0;   // one of UI_Draw_Data::textures
  uint32_t firstIndex = 0;  // into UI_Draw_Data::indices
  uint32_t indexCount = 0;  // a multiple of 3 (triangles)
  UI_Scissor scissor;
};

struct UI_Draw_Data {
  int screenWidth = 0;   // pixels the positions refer to
  int screenHeight = 0;
  std::vector<UI_Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UI_Draw_Command> commands;  // draw in this order
  // Every texture a command refers to; owned by the UI system and valid until
  // the next Build_Draw_Data.
  std::vector<const UI_Texture*> textures;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    textures.clear();
  }
  const UI_Texture* Find_Texture(uint32_t id) const {
    for (const UI_Texture* t : textures)
      if (t->id == id) return t;
    return nullptr;
  }
};

}  // namespace sortie
