#pragma once
// The user-interface service: lays out every canvas of the active scene,
// finds what a pointer touches and builds the frame's draw data.
//
// It takes part in the frame as an engine service: in the input step it
// turns queued pointer events (Pointer_Input), keys and the gamepad
// (Control_Bindings) into presses on the on-screen controls. The renderer
// calls Build_Draw_Data once a frame.
#include "platform/math/types.h"
#include "platform/ui/ui_draw_data.h"

namespace sortie {

class Graphic;
class Canvas;

class UI_System {
 public:
  // Registers the service with the frame loop (once; later calls do nothing).
  // Canvases and controls call it when they wake, so a scene with a user
  // interface always has it.
  static void Install();

  // Every enabled canvas of the active scene, lowest sort order first, laid
  // out for the current screen size. Valid until the next call.
  static const UI_Draw_Data& Build_Draw_Data();

  // Places every rectangle of the active scene for the current screen size.
  // Hit testing and drawing do it themselves; game code that reads a UI
  // object's world position right after moving its anchors can call it.
  static void Update_Layout();

  // The top-most pointer target under a screen point (pixels, origin
  // bottom-left), or null: canvases from the highest sort order down, within
  // a canvas the last drawn first.
  static Graphic* Raycast(Vec2 screenPoint);
};

}  // namespace sortie
