#pragma once
// The OpenGL ES 3 renderer. Order of a frame: the opaque models, the sea,
// the sky behind them (only where nothing was drawn), transparent models,
// trails and particles; then, if the render scale or the vignette needs it,
// the offscreen picture onto the window; the user interface last.
#include <memory>

#include "platform/render/renderer.h"
#include "platform/ui/ui_draw_data.h"

namespace sortie::gl {

class Gl_Renderer final : public Renderer {
 public:
  // Needs a current GL ES 3 context; `windowFramebuffer` is the framebuffer
  // that shows on screen (0 for a window).
  explicit Gl_Renderer(unsigned windowFramebuffer = 0);
  ~Gl_Renderer() override;

  void Render(const Render_Frame& frame) override;
  // The same with the user interface drawn over it.
  void Render(const Render_Frame& frame, const UI_Draw_Data* ui);
  Render_Stats Last_Frame_Stats() const override;

  // Where a frame's time goes, for benchmarks: with timing on, every pass
  // ends with glFinish and its wall time is kept (milliseconds). The waits
  // cost a little, so a timed frame is slightly slower than a plain one.
  struct Pass_Times {
    double clear = 0, opaque = 0, sea = 0, sky = 0, transparent = 0, effects = 0, post = 0, ui = 0;
  };
  void Set_Pass_Timing(bool on);
  Pass_Times Last_Pass_Times() const;

 private:
  void Report_Gl_Errors();
  struct Passes;
  std::unique_ptr<Passes> passes;
};

}  // namespace sortie::gl
