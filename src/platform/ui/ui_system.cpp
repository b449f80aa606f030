/*
 * Connects the interface to the frame loop: handles input in a fixed order, builds the draw data
 * and finds the graphic under a point. One static service holds the atlas and the draw data, so
 * each build refills the object that earlier callers were given. Drawing and hit testing each lay
 * the interface out afresh.
 */
#include "platform/ui/ui_system.h"

#include "platform/input/control_bindings.h"
#include "platform/input/gamepad_input.h"
#include "platform/input/pointer_input.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/screen.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_mesh_builder.h"
#include "platform/ui/ui_navigation.h"

namespace sortie {
namespace {

class UI_Service final : public Frame_Service {
 public:
  void Poll_Input() override {
    // Taps from the last frame let go first, so a new press this frame
    // starts afresh.
    Pointer_Trigger::Release_Held_Taps();
    Control_Bindings::Apply_Frame();
    Pointer_Input::Dispatch_Queued();
    // Reads the interface anew, so it works on what the pointer events just dispatched have left
    // shown.
    UI_Navigation::Apply_Frame();
  }
  void Reset() override {
    Pointer_Input::Reset();
    Pointer_Trigger::Reset();
    Gamepad_Input::Reset();
    Control_Bindings::Reset_State();
    Control_Bindings::Restore_Defaults();
    UI_Navigation::Reset();
    // Empties the lists but keeps the atlas; the screen size is set again by the next build.
    drawData.Clear();
  }

  Glyph_Atlas atlas;
  UI_Draw_Data drawData;
};

UI_Service& Service() {
  static UI_Service service;
  return service;
}

void Build_Once(UI_Service& s) {
  s.drawData.Clear();
  s.drawData.screenWidth = Screen::Width();
  s.drawData.screenHeight = Screen::Height();
  UI_Mesh_Builder builder(s.drawData, s.atlas);
  for (const Laid_Out_Canvas& canvas : Lay_Out_Interface(Scene_Manager::Active()))
    for (const Drawn_Graphic& drawn : canvas.graphics) drawn.graphic->Build_Mesh(builder, drawn.placement);
  // Has to follow the last graphic, as the open command's uvs are still in texels.
  builder.Finish();
}

}  // namespace

void UI_System::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Engine::Add_Service(Service());
}

const UI_Draw_Data& UI_System::Build_Draw_Data() {
  UI_Service& s = Service();
  Build_Once(s);
  // The atlas filled up and started over while building: the glyphs placed
  // before that point at pixels that are gone, so build once more.
  if (s.atlas.Take_Restarted()) Build_Once(s);
  return s.drawData;
}

// The returned list is dropped; placing the rectangles is the effect wanted.
void UI_System::Update_Layout() { Lay_Out_Interface(Scene_Manager::Active()); }

Graphic* UI_System::Raycast(Vec2 screenPoint) {
  const std::vector<Laid_Out_Canvas> frame = Lay_Out_Interface(Scene_Manager::Active(), Interface_Use::Input);
  for (auto canvas = frame.rbegin(); canvas != frame.rend(); ++canvas)
    for (auto drawn = canvas->graphics.rbegin(); drawn != canvas->graphics.rend(); ++drawn) {
      const Graphic& g = *drawn->graphic;
      if (!g.raycastTarget) continue;
      const Affine_2D& map = drawn->placement.toScreen;
      if (!map.Is_Invertible()) continue;
      // Tested in the graphic's own units, so turned and scaled ones work: a box from 0 to 100,
      // drawn doubled from x = 50, maps x = 150 back to 50, inside.
      if (drawn->placement.box.Contains(map.Inverse_Apply(screenPoint))) return drawn->graphic;
    }
  return nullptr;
}

}  // namespace sortie
