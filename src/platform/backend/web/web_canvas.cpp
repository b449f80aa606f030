/*
 * Makes a WebGL2 context on the page's canvas and keeps the CSS size, the drawing buffer and the
 * engine's Screen in step. Open creates the context, makes it current and takes the first size;
 * Update_Size then follows changes, and To_Screen maps page points with the sizes last stored.
 */
#include "platform/backend/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/system/screen.h"

namespace sortie::web {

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
  const float ratio = float(std::max(0.25, emscripten_get_device_pixel_ratio()));
  // A hidden or collapsed canvas reports 0 x 0: keep the last real size.
  if (cssW < 1 || cssH < 1) return;
  // Setting a canvas's size clears its drawing buffer even when the size is the same, so an
  // unchanged layout stops here.
  if (cssW == cssWidth && cssH == cssHeight && ratio == pixelRatio && width > 0) return;
  cssWidth = cssW;
  cssHeight = cssH;
  pixelRatio = ratio;
  // Rounded to whole pixels, at least 1: 333 CSS pixels at ratio 1.5 are 499.5 and become 500.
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

}  // namespace sortie::web
