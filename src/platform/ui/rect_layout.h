#pragma once
// Where user-interface rectangles sit: each child's rectangle follows from its
// parent's through anchors, pivot and size, down from the canvas that covers
// the screen.
#include "platform/ui/ui_geometry.h"

namespace sortie {

class Transform;
class Canvas;
struct Rect_Transform;

namespace UI_Layout {

// The point of the parent box the child's pivot is placed from.
Vec2 Anchor_Reference(const Rect_Transform& rect, const Rect_Box& parentBox);
// The child's box in its own units for a given parent box (pure).
Rect_Box Child_Box(const Rect_Transform& rect, const Rect_Box& parentBox);

// Places a root canvas over the screen: its transform at the screen centre,
// scaled to pixels. Returns its box in canvas units.
Rect_Box Place_Canvas(Canvas& canvas);
// Brings a child's local position and anchored position into step (the one
// the game changed last wins) and returns its box. A child without a
// rectangle passes its parent's box on, as seen from its own origin.
Rect_Box Place_Child(Transform& child, const Rect_Box& parentBox);

// The canvas a user-interface object is drawn on (its nearest root canvas),
// or null.
Canvas* Root_Canvas_Of(const Transform& t);
// The box of any object under a canvas, computed through its parents for the
// current screen size, without moving anything. Empty outside a canvas.
Rect_Box Local_Rect(const Transform& t);
// Places one object from its parents right away (a widget that just woke, so
// its authored anchored position is what the first layout keeps).
void Place_Now(Transform& t);

}  // namespace UI_Layout
}  // namespace sortie
