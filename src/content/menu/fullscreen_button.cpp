/*
 * Builds a full-screen switch in two shapes, a text button on a given panel and a round button on
 * a canvas of its own, both calling the same Toggle. Each builder asks the platform first and
 * creates nothing when switching is not possible, so callers need no check of their own.
 */
#include "content/menu/fullscreen_button.h"

#include "content/hud/hud_widgets.h"
#include "content/hud/window_palette.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace sortie::content {
namespace {

using namespace hud;

// Both colours equal those of the gear in options_window.cpp, so the two round buttons match;
// change them together.
const Vec4 kDisc_Colour{0.10f, 0.14f, 0.20f, 0.45f};
const Vec4 kGlyph_Colour{0.88f, 0.93f, 1.0f, 0.9f};

void Toggle() { Application::Toggle_Fullscreen(); }

// One corner of the glyph: two bars meeting at `corner` of the glyph's box.
void Add_Corner(Scene& scene, Transform& glyph, Vec2 corner) {
  // Two bars of 15 along a 36-unit side leave a gap of 6; from 18 up the corners would join into a
  // frame.
  constexpr float kLength = 15, kThickness = 5;
  Add_Image(Rect_Object(scene, "Bar", glyph, corner, Vec2(kLength, kThickness), Vec2(0)), Image_Shape::Rectangle,
            kGlyph_Colour);
  Add_Image(Rect_Object(scene, "Bar", glyph, corner, Vec2(kThickness, kLength), Vec2(0)), Image_Shape::Rectangle,
            kGlyph_Colour);
}

}  // namespace

void Add_Fullscreen_Button(Scene& scene, Transform& panel, Vec2 offset) {
  if (!Application::Can_Toggle_Fullscreen()) return;
  Add_Text_Button(scene, panel, "Fullscreen_Button", "Full screen", "全画面表示", Vec2(0, 1), Vec2(300, 56), offset,
                  palette::kQuiet_Button, Toggle);
}

void Build_Menu_Fullscreen_Button(Scene& scene, Vec2 corner, Vec2 offset) {
  if (!Application::Can_Toggle_Fullscreen()) return;
  Game_Object& root = scene.Create_Object("Fullscreen_Button_Canvas");
  Canvas& canvas = root.Add_Component<Canvas>();
  canvas.sortOrder = 5;  // with the gear: over the panels, under the windows
  canvas.matchWidthOrHeight = 1;
  Game_Object& o = Rect_Object(scene, "Menu_Fullscreen_Button", root.transform, corner, Vec2(68), offset);
  Add_Image(o, Image_Shape::Circle, kDisc_Colour).raycastTarget = true;
  Game_Object& glyph = Rect_Object(scene, "Glyph", o.transform, Vec2(0.5f), Vec2(36), Vec2(0));
  for (Vec2 c : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) Add_Corner(scene, glyph.transform, c);
  o.Add_Component<Button>().onClick = Toggle;
}

}  // namespace sortie::content
