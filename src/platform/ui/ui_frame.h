#pragma once
// One pass over the active scene's interface: every enabled root canvas in
// draw order, each with the graphics it draws, laid out for this screen.
// Made afresh whenever it is needed, so it never outlives what it points at.
#include <vector>

#include "platform/ui/graphic.h"

namespace sortie {

class Canvas;
class Scene;

struct Drawn_Graphic {
  Graphic* graphic;
  Graphic_Placement placement;
};

struct Laid_Out_Canvas {
  Canvas* canvas;
  std::vector<Drawn_Graphic> graphics;  // first drawn first
};

// Lowest sort order first; canvases of equal order in creation order.
std::vector<Laid_Out_Canvas> Lay_Out_Interface(const Scene& scene);

}  // namespace sortie
