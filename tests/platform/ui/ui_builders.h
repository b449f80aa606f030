#pragma once
// Small builders for interface tests: a canvas and rectangles placed on it.
#include <string>

#include "platform/object/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace sortie::test {

// A canvas whose reference resolution is the default screen (1280 x 720), so
// canvas units are pixels until a test changes the screen.
inline Canvas& Make_Canvas(Scene& s, const std::string& name, int sortOrder = 0) {
  Canvas& c = s.Create_Object(name).Add_Component<Canvas>();
  c.sortOrder = sortOrder;
  return c;
}

// An object with a rectangle anchored at the bottom-left corner of its
// parent: `position` is its bottom-left corner in the parent, in canvas units.
inline Game_Object& Make_Rect(Scene& s, const std::string& name, Transform& parent, Vec2 position, Vec2 size) {
  Game_Object& o = s.Create_Object(name, &parent);
  o.transform.Make_Rect().Anchor_At(Vec2(0, 0), size, position);
  return o;
}

inline Image& Make_Image(Scene& s, const std::string& name, Transform& parent, Vec2 position, Vec2 size) {
  return Make_Rect(s, name, parent, position, size).Add_Component<Image>();
}

}  // namespace sortie::test
