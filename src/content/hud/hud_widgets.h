#pragma once
// Small builders for the head-up displays: rectangles, images, labels and
// gauges, in canvas units.
#include <functional>
#include <string>

#include "platform/math/types.h"
#include "platform/object/ref.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sortie {
class Selectable;
class Slider;
}

namespace sortie::content::hud {

// A rectangle anchored at `corner` of its parent (0..1 each), its pivot at
// the same corner, `offset` canvas units away from it.
Game_Object& Rect_Object(Scene& scene, const char* name, Transform& parent, Vec2 corner, Vec2 size, Vec2 offset);

// An image that lets touches through to what lies below.
Image& Add_Image(Game_Object& o, Image_Shape shape, Vec4 colour);

// A label in the sans face, or the Japanese face when the game speaks Japanese.
Text& Add_Label(Game_Object& o, const std::string& english, const std::string& japanese, int size,
                Text_Anchor alignment, Vec4 colour = Vec4(1, 1, 1, 0.95f));

// A rounded button, its label centred on it, that calls `onClick` when
// clicked.
Game_Object& Add_Text_Button(Scene& scene, Transform& parent, const char* name, const char* english,
                             const char* japanese, Vec2 corner, Vec2 size, Vec2 offset, Vec4 colour,
                             std::function<void()> onClick);

// A click handler that calls `press` on `owner`, and does nothing once the
// owner is gone.
template <class Owner>
std::function<void()> Call_While_Alive(Owner& owner, void (Owner::*press)()) {
  const Ref<Owner> target(owner);
  return [target, press] {
    if (target) (target.Get()->*press)();
  };
}

// A control's disc drawn `rest` while free and `lit` while held, however it
// is held (finger, mouse, key, pad): the disc lights up rather than just
// getting a little lighter, so a press shows over a bright sky too.
void Light_When_Pressed(Selectable& control, Image& disc, Vec4 rest, Vec4 lit);

// A horizontal gauge filling left to right, for display only.
Slider& Add_Gauge(Scene& scene, Game_Object& o, Vec4 fillColour);

}  // namespace sortie::content::hud
