/*
 * Lines up the active children of an object by writing their anchors and anchored positions, not
 * their local positions. Arrange gathers the children, measures the stack along its main axis,
 * then walks a cursor down or along it. A child pending destruction takes no space.
 */
#include "platform/ui/layout_group.h"

#include <vector>

#include "platform/object/game_object.h"
#include "platform/ui/ui_system.h"

namespace sortie {

void Layout_Group::Awake() {
  transform().Make_Rect();
  UI_System::Install();
}

void Layout_Group::Arrange(const Rect_Box& box) const {
  std::vector<Rect_Transform*> rects;
  for (Transform* child : transform().Children())
    if (child->gameObject().Active_Self() && !child->gameObject().Is_Pending_Destroy())
      rects.push_back(&child->Make_Rect());
  if (rects.empty()) return;

  const int main = direction == Layout_Direction::Vertical ? 1 : 0, across = 1 - main;
  const Vec2 inner(box.Size().x - padding.left - padding.right, box.Size().y - padding.top - padding.bottom);
  // There is one gap fewer than children: three of height 20 with spacing 5 take 70. The early
  // return above keeps size() - 1 from wrapping round.
  float total = spacing * float(rects.size() - 1);
  for (const Rect_Transform* r : rects) total += r->sizeDelta[main];

  // Columns: 0 left, 1 centre, 2 right; rows: 0 upper, 1 middle, 2 lower.
  const int column = int(childAlignment) % 3, row = int(childAlignment) / 3;
  const float columnShare = column * 0.5f, rowShare = row * 0.5f;
  const float alongFree = inner[main] - total;

  // Offsets are from the box's top-left corner: x to the right, y downward.
  float cursor = main == 1 ? padding.top + alongFree * rowShare : padding.left + alongFree * columnShare;
  for (Rect_Transform* r : rects) {
    if (stretchAcross) r->sizeDelta[across] = inner[across];
    const Vec2 size = r->sizeDelta;
    Vec2 topLeft;  // of the child, from the box's top-left, y downward
    if (main == 1) {
      topLeft = Vec2(padding.left + (inner.x - size.x) * columnShare, cursor);
    } else {
      topLeft = Vec2(cursor, padding.top + (inner.y - size.y) * rowShare);
    }
    cursor += size[main] + spacing;
    // With both anchors on one corner, sizeDelta is the child's whole size.
    r->anchorMin = r->anchorMax = Vec2(0, 1);
    // Positions name the pivot, with y upward: a 40 by 20 child, pivot (0.5, 0.5), at (10, 5) gets
    // (30, -15).
    r->anchoredPosition = Vec2(topLeft.x + r->pivot.x * size.x, -topLeft.y - (1.0f - r->pivot.y) * size.y);
  }
}

}  // namespace sortie
