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

// Drawing takes every enabled canvas. Input skips a canvas that has not
// started yet: on a scene's first frame the components that close its
// windows have not run, so what it holds is not what the player will see.
enum class Interface_Use { Drawing, Input };

// A canvas the player can work: enabled, and started.
bool Takes_Input(const Canvas& canvas);

// Lowest sort order first; canvases of equal order in creation order.
std::vector<Laid_Out_Canvas> Lay_Out_Interface(const Scene& scene, Interface_Use use = Interface_Use::Drawing);

}  // namespace sortie
