/*
 * Builds the panel a window stands on and, separately, the clip that scales and fades a window in
 * or out.
 */
#include "content/hud/window_widgets.h"

#include <memory>

#include "content/hud/hud_widgets.h"
#include "platform/ui/image.h"

namespace sortie::content::hud {

Game_Object& Add_Window_Panel(Scene& scene, Transform& canvas, const char* name, Vec2 size, Vec4 colour) {
  Game_Object& panel = Rect_Object(scene, name, canvas, Vec2(0.5f), size, Vec2(0));
  Image& plate = Add_Image(panel, Image_Shape::Rounded_Rectangle, colour);
  plate.cornerRadius = 18;
  plate.raycastTarget = true;
  return panel;
}

Clip_Ref Window_Clip(const char* name, bool opening) {
  auto clip = std::make_shared<Animation_Clip>();
  clip->name = name;
  clip->duration = opening ? 0.25f : 0.2f;
  const float d = clip->duration;
  clip->Add_Curve("", Animated_Property::Local_Scale, Key_Interpolation::Smooth)
      .Key(0, Vec3(opening ? 0.85f : 1.0f))
      .Key(d, Vec3(opening ? 1.0f : 0.85f));
  // Opening ends at alpha 0.9 and scale 1, the same values closing starts from, so one played
  // after the other does not jump; keep both pairs equal when changing either.
  clip->Add_Curve("", Animated_Property::Alpha).Key(0, opening ? 0.0f : 0.9f).Key(d, opening ? 0.9f : 0.0f);
  return clip;
}

}  // namespace sortie::content::hud
