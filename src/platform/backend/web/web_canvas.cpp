#include "platform/backend/web/web_canvas.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log/log.h"
#include "platform/system/screen.h"

namespace sortie::web {

namespace {
constexpr double kMax_Pixel_Ratio = 2.0;
}  // namespace

std::unique_ptr<Web_Canvas> Web_Canvas::Open(const std::string& selector) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;  // WebGL2 = OpenGL ES 3.0
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;  // the page behind never shows through the sky
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  // Multisampling costs a software renderer most of its frame; the game's
  // models are flat-shaded and read well without it.
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
  if (context <= 0) {
    Log::Error("The browser gave no WebGL2 context for '" + selector + "' (error " + std::to_string(context) +
               "); the game needs WebGL2.");
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  // The constructor is private, so std::make_unique cannot reach it. From here the canvas owns the
  // context and destroys it.
  std::unique_ptr<Web_Canvas> canvas(new Web_Canvas(selector, int(context)));
  canvas->Update_Size();
  return canvas;
}

Web_Canvas::Web_Canvas(std::string selector, int context) : selector(std::move(selector)), context(context) {}

Web_Canvas::~Web_Canvas() { emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context)); }

void Web_Canvas::Update_Size() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(selector.c_str(), &cssW, &cssH);
  // Past two device pixels a CSS pixel a phone fills three or more times the
  // pixels for a picture no one can tell apart, at the cost of its frame rate
  // and battery; the canvas stops at two and the browser scales it up.
  const float ratio = float(std::clamp(emscripten_get_device_pixel_ratio(), 0.25, kMax_Pixel_Ratio));
  // A hidden or collapsed canvas reports 0 x 0: keep the last real size.
  if (cssW < 1 || cssH < 1) return;
  if (cssW == cssWidth && cssH == cssHeight && ratio == pixelRatio && width > 0) return;
  cssWidth = cssW;
  cssHeight = cssH;
  pixelRatio = ratio;
  width = std::max(1, int(std::lround(cssW * ratio)));
  height = std::max(1, int(std::lround(cssH * ratio)));
  emscripten_set_canvas_element_size(selector.c_str(), width, height);
  Screen::Set_Size(width, height, ratio);
}

Vec2 Web_Canvas::To_Screen(double cssX, double cssY) const {
  if (cssWidth <= 0 || cssHeight <= 0) return Vec2(0);
  // The scales come from the rounded buffer size, not the ratio, so the far edges meet exactly.
  // With 600 CSS pixels over 1200, a y of 150 gives (600 - 150) * 2 = 900.
  const double sx = width / cssWidth, sy = height / cssHeight;
  return Vec2(float(cssX * sx), float((cssHeight - cssY) * sy));
}

void Web_Canvas::Listen_For_Context_Loss(std::function<void()> lostHandler, std::function<void()> restoredHandler) {
  onLost = std::move(lostHandler);
  onRestored = std::move(restoredHandler);
  emscripten_set_webglcontextlost_callback(selector.c_str(), this, EM_FALSE, On_Context_Lost);
  emscripten_set_webglcontextrestored_callback(selector.c_str(), this, EM_FALSE, On_Context_Restored);
}

// Handled (the default prevented): without that the browser never gives
// the context back.
int Web_Canvas::On_Context_Lost(int, const void*, void* data) {
  Web_Canvas& canvas = *static_cast<Web_Canvas*>(data);
  if (canvas.lost) return EM_TRUE;
  canvas.lost = true;
  Log::Info("The browser took the picture's WebGL context away; the game waits for it.");
  if (canvas.onLost) canvas.onLost();
  return EM_TRUE;
}

int Web_Canvas::On_Context_Restored(int, const void*, void* data) {
  Web_Canvas& canvas = *static_cast<Web_Canvas*>(data);
  if (!canvas.lost) return EM_TRUE;
  canvas.lost = false;
  emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(canvas.context));
  // The loss itself is reported as an error; it is not the renderer's.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  Log::Info("The WebGL context is back; the picture is made again.");
  if (canvas.onRestored) canvas.onRestored();
  return EM_TRUE;
}

}  // namespace sortie::web
