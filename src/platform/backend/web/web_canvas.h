#pragma once
// The page's canvas with its WebGL2 context (OpenGL ES 3.0 to the renderer).
// The canvas fills what the page gives it; its drawing buffer follows that
// size in device pixels, so the picture is sharp on high-DPI screens, and the
// engine's screen size follows the drawing buffer.
// The browser may take the context away (a GPU reset, a phone short of
// memory) and give it back empty: everything made on it must be made again.
#include <functional>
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

  // `onLost` runs as the context goes (nothing drawn on it is left; GL calls
  // do nothing until it comes back), `onRestored` once it is back and
  // current, with no objects on it. Both are kept.
  void Listen_For_Context_Loss(std::function<void()> onLost, std::function<void()> onRestored);
  bool Context_Lost() const { return lost; }

 private:
  Web_Canvas(std::string selector, int context);

  std::string selector;
  int context;
  int width = 0, height = 0;
  double cssWidth = 0, cssHeight = 0;
  float pixelRatio = 1;
  bool lost = false;
  std::function<void()> onLost, onRestored;

  static int On_Context_Lost(int, const void*, void* canvas);
  static int On_Context_Restored(int, const void*, void* canvas);
};

}  // namespace sortie::web
