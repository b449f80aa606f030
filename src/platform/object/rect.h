#pragma once
// The rectangle a user-interface object carries on its transform. Units are
// canvas units (the canvas's reference resolution scaled to the screen).
#include "platform/math/types.h"

namespace sortie {

struct Rect_Transform {
  Vec2 anchorMin{0.5f, 0.5f};   // in the parent rectangle, 0..1
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};       // in this rectangle, 0..1
  Vec2 sizeDelta{100, 100};     // size beyond what the anchors span
  Vec2 anchoredPosition{0, 0};  // pivot offset from the anchor reference point
};

}  // namespace sortie
