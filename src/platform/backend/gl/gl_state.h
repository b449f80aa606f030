#pragma once
// The GL state the renderer switches, remembered so that a switch to what is
// already set costs nothing, and counted: on a software rasteriser each real
// change between draw calls is what costs, so the benchmark reports them.
#include "platform/backend/gl/gl_api.h"
#include "platform/render/renderer.h"

namespace sortie::gl {

enum class Blend { Off, Alpha, Additive, Premultiplied };
enum class Depth { Off, Test, Test_And_Write, Test_Far };  // Test_Far: passes at the far plane too (sky)

class Gl_State {
 public:
  void Use_Program(GLuint program);
  void Bind_Vertex_Array(GLuint vao);
  void Set_Blend(Blend blend);
  void Set_Depth(Depth depth);
  void Set_Cull(bool cull);
  void Bind_Texture(GLuint texture);  // unit 0
  void Bind_Framebuffer(GLuint framebuffer, int width, int height);
  GLuint Framebuffer() const { return framebuffer; }

  // Counted by the passes themselves.
  void Count_Draw(int64_t triangles, int instances) {
    ++stats.drawCalls;
    stats.triangles += triangles;
    stats.instances += instances;
  }
  void Count_Change() { ++stats.stateChanges; }  // a uniform upload or another switch
  void Count_Upload() { ++stats.bufferUploads; }
  void Count_Vertex_Rebind() { ++stats.vertexRebinds; }

  void Begin_Frame() { stats = Render_Stats{}; }
  const Render_Stats& Stats() const { return stats; }
  // After something outside the renderer touched GL (a context was made).
  void Forget();

 private:
  Render_Stats stats;
  GLuint program = ~0u, vao = ~0u, texture = ~0u, framebuffer = ~0u;
  int viewportWidth = -1, viewportHeight = -1;
  int blend = -1, depth = -1, cull = -1;
};

}  // namespace sortie::gl
