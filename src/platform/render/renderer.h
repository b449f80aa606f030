#pragma once
// What draws a frame. The window backend owns the real one (OpenGL ES 3);
// headless runs and tests use the null renderer, which draws nothing.
#include <cstdint>

#include "platform/render/render_frame.h"

namespace sortie {

// Counts of one frame's work: what the software renderer's speed depends on.
struct Render_Stats {
  int drawCalls = 0;
  int stateChanges = 0;   // program, blend, depth, texture and target switches, uniform uploads
  int vertexRebinds = 0;  // vertex array and instance offset switches (cheap: vertex stage only)
  int bufferUploads = 0;  // per-frame vertex and instance data sent
  int64_t triangles = 0;
  int instances = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Render(const Render_Frame& frame) = 0;
  virtual Render_Stats Last_Frame_Stats() const { return {}; }
};

class Null_Renderer final : public Renderer {
 public:
  void Render(const Render_Frame&) override {}
};

}  // namespace sortie
