/*
 * Works out boxes from the canvas down and keeps each child's local and anchored positions in
 * agreement. A box is measured from its object's own origin, so a parent's box is enough to find a
 * child's. Place_Canvas and Place_Child write to transforms, while Local_Rect follows the same
 * chain through the parents and writes nothing. Place_Now combines the two for one object.
 */
#include "platform/ui/rect_layout.h"

#include "platform/object/game_object.h"
#include "platform/system/screen.h"
#include "platform/ui/canvas.h"

namespace sortie::UI_Layout {
namespace {
// The same area in the object's own units: an edge at 100, seen from an object at 20 with scale 2,
// lies at 40.
Rect_Box Pass_Through(const Transform& t, const Rect_Box& parentBox) {
  const Vec2 position(t.Local_Position());
  Vec2 scale(t.Local_Scale());
  if (glm::abs(scale.x) < 1e-6f) scale.x = 1e-6f;
  if (glm::abs(scale.y) < 1e-6f) scale.y = 1e-6f;
  return {(parentBox.min - position) / scale, (parentBox.max - position) / scale};
}

Canvas* Own_Root_Canvas(const Transform& t) {
  Canvas* canvas = t.gameObject().Get_Component<Canvas>();
  return canvas && canvas->Is_Root() ? canvas : nullptr;
}

bool Same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

Vec2 Anchor_Reference(const Rect_Transform& rect, const Rect_Box& parentBox) {
  const Vec2 low = parentBox.Point_At(rect.anchorMin);
  const Vec2 high = parentBox.Point_At(rect.anchorMax);
  // The pivot picks a point between the anchors: anchors at 0 and 200 with pivot 0.25 give 50.
  return low + (high - low) * rect.pivot;
}

Rect_Box Child_Box(const Rect_Transform& rect, const Rect_Box& parentBox) {
  // Size is what the anchors span plus sizeDelta: anchors 0 and 1 in a parent 300 wide with
  // sizeDelta -20 give 280.
  const Vec2 size = (rect.anchorMax - rect.anchorMin) * parentBox.Size() + rect.sizeDelta;
  return {-rect.pivot * size, (Vec2(1) - rect.pivot) * size};
}

Rect_Box Place_Canvas(Canvas& canvas) {
  Transform& t = canvas.transform();
  const Vec2 size = canvas.Size();
  Rect_Transform& rect = t.Make_Rect();
  rect.Anchor_At(Vec2(0.5f), size);
  rect.layoutSync = {true, Vec2(0), Vec2(0)};
  const Vec3 centre(Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0.0f);
  const float scale = canvas.Scale();
  if (t.Position() != centre) t.Set_Position(centre);
  if (t.Rotation() != Identity_Rotation()) t.Set_Rotation(Identity_Rotation());
  if (t.Local_Scale() != Vec3(scale, scale, 1)) t.Set_Local_Scale(Vec3(scale, scale, 1));
  return {-size * 0.5f, size * 0.5f};
}

Rect_Box Place_Child(Transform& child, const Rect_Box& parentBox) {
  Rect_Transform* rect = child.Rect();
  if (!rect) return Pass_Through(child, parentBox);
  const Vec2 reference = Anchor_Reference(*rect, parentBox);
  const Vec3 localPosition = child.Local_Position();
  const Vec2 local(localPosition);
  // Holds what the last pass wrote, to tell which side changed since. With the reference at 100
  // and an anchored position of 10, the child sits at 110; if the game moves it to 130, the
  // anchored position becomes 30. If both changed, the anchored position wins.
  Rect_Transform::Layout_Sync& sync = rect->layoutSync;
  // The game moved the transform itself (a marker put on a projected screen
  // point) and left the anchored position alone: the transform wins.
  if (sync.done && Same(rect->anchoredPosition, sync.anchoredPosition) && !Same(local, sync.localPosition))
    rect->anchoredPosition = local - reference;
  const Vec2 placed = reference + rect->anchoredPosition;
  if (!Same(placed, local)) child.Set_Local_Position(Vec3(placed, localPosition.z));
  sync = {true, rect->anchoredPosition, placed};
  return Child_Box(*rect, parentBox);
}

Canvas* Root_Canvas_Of(const Transform& t) {
  // The walk goes on to the top, so the outermost canvas is the one returned.
  Canvas* found = nullptr;
  for (const Transform* p = &t; p; p = p->Parent())
    if (Canvas* c = p->gameObject().Get_Component<Canvas>()) found = c;
  return found;
}

Rect_Box Local_Rect(const Transform& t) {
  if (Canvas* canvas = Own_Root_Canvas(t)) {
    const Vec2 size = canvas->Size();
    return {-size * 0.5f, size * 0.5f};
  }
  const Transform* parent = t.Parent();
  if (!parent || !Root_Canvas_Of(*parent)) return {};
  const Rect_Box parentBox = Local_Rect(*parent);
  // Needs only anchors, pivot and sizes here, so the answer holds even before the child has been
  // placed.
  if (const Rect_Transform* rect = t.Rect()) return Child_Box(*rect, parentBox);
  return Pass_Through(t, parentBox);
}

void Place_Now(Transform& t) {
  if (Canvas* canvas = Own_Root_Canvas(t)) {
    Place_Canvas(*canvas);
    return;
  }
  const Transform* parent = t.Parent();
  if (!parent || !Root_Canvas_Of(*parent)) return;
  Place_Child(t, Local_Rect(*parent));
}

}  // namespace sortie::UI_Layout
