#include "platform/backend/gl/gl_renderer.h"

#include <algorithm>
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
};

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

  if (frame.hasCamera) {
    const Frame_Block block = Make_Frame_Block(frame, offscreen ? sceneWidth : width, offscreen ? sceneHeight : height);
    glBindBuffer(GL_UNIFORM_BUFFER, p.frameBlock);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(Frame_Block), &block, GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrame_Block_Binding, p.frameBlock);
    state.Count_Upload();

    p.models.Prepare(frame, state);
    p.models.Draw_Opaque(state);
    p.sea.Draw(frame, state);
    const int targetWidth = offscreen ? sceneWidth : width, targetHeight = offscreen ? sceneHeight : height;
    p.sky.Draw(Lowest_Sky_Row(frame, targetHeight, Gl_Sea_Pass::kRadius), targetWidth, targetHeight, state);
    p.models.Draw_Transparent(state);
    p.ribbons.Draw(frame, state);
    p.billboards.Draw(frame, state);
  }

  const float aspect = float(width) / float(height);
  if (offscreen) {
    state.Bind_Framebuffer(p.windowFramebuffer, width, height);
    p.post.Draw(p.sceneTarget.Texture(), frame.vignette, aspect, state);
  } else if (frame.vignette.intensity > 0) {
    p.post.Draw_Vignette_Over(frame.vignette, aspect, width, height, state);
  }
  if (ui) p.ui.Draw(*ui, width, height, state);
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
