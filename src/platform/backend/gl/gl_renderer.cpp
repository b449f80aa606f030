#include "platform/backend/gl/gl_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "platform/backend/gl/gl_billboard_pass.h"
#include "platform/backend/gl/gl_frame_block.h"
#include "platform/backend/gl/gl_mesh_store.h"
#include "platform/backend/gl/gl_model_pass.h"
#include "platform/backend/gl/gl_post_pass.h"
#include "platform/backend/gl/gl_program.h"
#include "platform/backend/gl/gl_render_target.h"
#include "platform/backend/gl/gl_ribbon_pass.h"
#include "platform/backend/gl/gl_sea_pass.h"
#include "platform/backend/gl/gl_sky_pass.h"
#include "platform/backend/gl/gl_state.h"
#include "platform/backend/gl/gl_ui_pass.h"
#include "platform/log/log.h"
#include "platform/render/sky_rows.h"

namespace sortie::gl {

struct Gl_Renderer::Passes {
  Gl_State state;
  Gl_Mesh_Store meshes;
  Gl_Model_Pass models{meshes};
  Gl_Sea_Pass sea;
  Gl_Sky_Pass sky;
  Gl_Billboard_Pass billboards;
  Gl_Ribbon_Pass ribbons;
  Gl_Post_Pass post;
  Gl_UI_Pass ui;
  Gl_Render_Target sceneTarget;
  GLuint frameBlock = 0;
  GLuint windowFramebuffer = 0;
  std::set<GLenum> reportedErrors;
  unsigned framesSinceErrorCheck = 0;
  bool timing = false;
  Gl_Renderer::Pass_Times times;
  std::chrono::steady_clock::time_point mark;
  // Ends a pass when timing: waits for it and adds its time to `into`.
  void Lap(double& into) {
    if (!timing) return;
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    into += std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
  }
};

void Gl_Renderer::Set_Pass_Timing(bool on) { passes->timing = on; }
Gl_Renderer::Pass_Times Gl_Renderer::Last_Pass_Times() const { return passes->times; }

Gl_Renderer::Gl_Renderer(unsigned windowFramebuffer) : passes(std::make_unique<Passes>()) {
  passes->windowFramebuffer = windowFramebuffer;
  glGenBuffers(1, &passes->frameBlock);
  // Front faces turn clockwise on screen: the world is left-handed (z forward).
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  passes->state.Forget();
}

Gl_Renderer::~Gl_Renderer() { glDeleteBuffers(1, &passes->frameBlock); }

Render_Stats Gl_Renderer::Last_Frame_Stats() const { return passes->state.Stats(); }

void Gl_Renderer::Render(const Render_Frame& frame) { Render(frame, nullptr); }

void Gl_Renderer::Render(const Render_Frame& frame, const UI_Draw_Data* ui) {
  Passes& p = *passes;
  Gl_State& state = p.state;
  state.Begin_Frame();
  if (p.timing) {
    glFinish();
    p.times = {};
    p.mark = std::chrono::steady_clock::now();
  }
  const int width = std::max(1, frame.width), height = std::max(1, frame.height);
  const int sceneWidth = std::max(1, int(std::lround(float(width) * frame.renderScale)));
  const int sceneHeight = std::max(1, int(std::lround(float(height) * frame.renderScale)));
  // Only a scene drawn smaller than the window goes through an offscreen
  // picture; at full size the vignette is blended over it in place.
  const bool offscreen = (sceneWidth != width || sceneHeight != height) && p.sceneTarget.Ensure(sceneWidth, sceneHeight);

  if (offscreen) {
    state.Bind_Framebuffer(p.sceneTarget.Framebuffer(), sceneWidth, sceneHeight);
  } else {
    state.Bind_Framebuffer(p.windowFramebuffer, width, height);
  }
  const Vec3 clear = frame.environment.fogColour;
  glClearColor(clear.x, clear.y, clear.z, 1.0f);
  state.Set_Depth(Depth::Test_And_Write);  // depth writes must be on for the clear to reach the depth buffer
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  p.Lap(p.times.clear);

  if (frame.hasCamera) {
    const Frame_Block block = Make_Frame_Block(frame, offscreen ? sceneWidth : width, offscreen ? sceneHeight : height);
    glBindBuffer(GL_UNIFORM_BUFFER, p.frameBlock);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(Frame_Block), &block, GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrame_Block_Binding, p.frameBlock);
    state.Count_Upload();

    p.models.Prepare(frame, state);
    p.models.Draw_Opaque(state);
    p.Lap(p.times.opaque);
    p.sea.Draw(frame, state);
    p.Lap(p.times.sea);
    const int targetWidth = offscreen ? sceneWidth : width, targetHeight = offscreen ? sceneHeight : height;
    p.sky.Draw(Lowest_Sky_Row(frame, targetHeight, Gl_Sea_Pass::kRadius), targetWidth, targetHeight, state);
    p.Lap(p.times.sky);
    p.models.Draw_Transparent(state);
    p.Lap(p.times.transparent);
    p.ribbons.Draw(frame, state);
    p.billboards.Draw(frame, state);
    p.Lap(p.times.effects);
  }

  const float aspect = float(width) / float(height);
  if (offscreen) {
    state.Bind_Framebuffer(p.windowFramebuffer, width, height);
    p.post.Draw(p.sceneTarget.Framebuffer(), sceneWidth, sceneHeight, frame.vignette, aspect, width, height, state);
  } else if (frame.vignette.intensity > 0) {
    p.post.Draw_Vignette_Over(frame.vignette, aspect, width, height, state);
  }
  p.Lap(p.times.post);
  if (ui) p.ui.Draw(*ui, width, height, state);
  p.Lap(p.times.ui);
  Report_Gl_Errors();
}

// A GL error means a pass misuses the API (and WebGL would refuse the call):
// each kind is reported once, not every frame. Asking for errors makes a
// browser wait until its GPU process has run every call made so far, so
// after the first frames they are asked for only now and then; GL keeps an
// error until it is asked for, so none is missed.
void Gl_Renderer::Report_Gl_Errors() {
  constexpr unsigned kFirst_Checked_Frames = 8, kCheck_Every = 240;
  Passes& p = *passes;
  ++p.framesSinceErrorCheck;
  if (p.framesSinceErrorCheck > kFirst_Checked_Frames && p.framesSinceErrorCheck % kCheck_Every != 0) return;
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    if (passes->reportedErrors.insert(error).second) {
      char code[16];
      std::snprintf(code, sizeof code, "0x%04x", unsigned(error));
      Log::Error(std::string("The renderer caused GL error ") + code + ".");
    }
  }
}

}  // namespace sortie::gl
