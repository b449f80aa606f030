#pragma once
// The page's canvas with its WebGL2 context (OpenGL ES 3.0 to the renderer).
// The canvas fills what the page gives it; its drawing buffer follows that
// size in device pixels, so the picture is sharp on high-DPI screens, and the
// engine's screen size follows the drawing buffer.
#include <memory>
#include <string>

#include "platform/math/types.h"

namespace sortie::web {

class Web_Canvas {
 public:
  // Null after an error line when the browser gives no WebGL2 context.
  // `selector` is a CSS selector of the canvas ("#canvas").
  static std::unique_ptr<Web_Canvas> Open(const std::string& selector);
  ~Web_Canvas();
  Web_Canvas(const Web_Canvas&) = delete;

  // Once a frame: resizes the drawing buffer when the page's layout or the
  // device pixel ratio changed, and tells the engine.
  void Update_Size();

  const std::string& Selector() const { return selector; }
  int Width() const { return width; }    // drawing buffer pixels
  int Height() const { return height; }
  float Pixels_Per_Css_Pixel() const { return pixelRatio; }
  // A point in CSS pixels from the canvas's top-left corner (as the page's
  // events give it) in screen pixels from the bottom-left (as the engine
  // takes it).
  Vec2 To_Screen(double cssX, double cssY) const;

 private:
  Web_Canvas(std::string selector, int context);

  std::string selector;
  int context;
  int width = 0, height = 0;
  double cssWidth = 0, cssHeight = 0;
  float pixelRatio = 1;
};

}  // namespace sortie::web
