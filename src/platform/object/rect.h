#pragma once
// The rectangle a user-interface object carries on its transform. Units are
// canvas units (the canvas's reference resolution scaled to the screen).
//
// The anchors pick a point (or, when min and max differ, a stretch) of the
// parent rectangle; the pivot is the point of this rectangle that sits at
// the anchor reference point plus anchoredPosition. The UI layout keeps the
// transform's local position and anchoredPosition in step: whichever the game
// changed last wins, so placing a widget by its world position (a marker at
// a projected screen point) and by its anchored position both work.
#include "platform/math/types.h"

namespace sortie {

struct Rect_Transform {
  Vec2 anchorMin{0.5f, 0.5f};   // in the parent rectangle, 0..1
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};       // in this rectangle, 0..1
  Vec2 sizeDelta{100, 100};     // size beyond what the anchors span
  Vec2 anchoredPosition{0, 0};  // pivot offset from the anchor reference point

  // Stretches the rectangle over its whole parent.
  void Fill_Parent() {
    anchorMin = Vec2(0, 0);
    anchorMax = Vec2(1, 1);
    sizeDelta = Vec2(0, 0);
    anchoredPosition = Vec2(0, 0);
  }
  // Anchors and pivot at one point of the parent (0..1 each), with a size.
  void Anchor_At(Vec2 point, Vec2 size, Vec2 position = Vec2(0, 0)) {
    anchorMin = anchorMax = pivot = point;
    sizeDelta = size;
    anchoredPosition = position;
  }

  // Kept by the UI layout: the anchored and local positions as of the last
  // time it made them agree, to tell which one the game has moved since.
  struct Layout_Sync {
    bool done = false;
    Vec2 anchoredPosition{0, 0};
    Vec2 localPosition{0, 0};
  } layoutSync;
};

}  // namespace sortie
