/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. A
 * pointer position becomes a fraction of the track, then a value by way of Set_Value, and
 * Show_Value turns the value back into a fraction for the anchors.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/ui/rect_layout.h"

namespace sortie {
namespace {
bool Is_Vertical(Slider_Direction d) {
  return d == Slider_Direction::Bottom_To_Top || d == Slider_Direction::Top_To_Bottom;
}
bool Is_Reversed(Slider_Direction d) {
  return d == Slider_Direction::Right_To_Left || d == Slider_Direction::Top_To_Bottom;
}
}  // namespace

void Slider::Awake() {
  Selectable::Awake();
  // Brings the starting value into range without firing onValueChanged.
  value = Clamped(value);
  Show_Value();
}

float Slider::Clamped(float v) const {
  // std::clamp needs its bounds in order; sorting them lets a slider run from 10 down to 0.
  const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  v = std::clamp(v, low, high);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set_Value(float v) {
  v = Clamped(v);
  // Compared after rounding, so with whole numbers a drag from 3.1 to 3.4 stays at 3 and fires
  // nothing.
  if (v == value) return;
  value = v;
  Show_Value();
  if (onValueChanged) onValueChanged(value);
}

void Slider::Set_Value_Without_Notify(float v) {
  value = Clamped(v);
  Show_Value();
}

float Slider::Normalized_Value() const {
  if (maxValue == minValue) return 0;
  // Works for a falling range too: 7.5 between 10 and 0 is -2.5 / -10, or 0.25.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set_Normalized_Value(float t) { Set_Value(minValue + (maxValue - minValue) * t); }

void Slider::Show_Value() {
  const float t = Normalized_Value();
  const int axis = Is_Vertical(direction) ? 1 : 0;
  const bool reversed = Is_Reversed(direction);
  if (Transform* fill = fillRect.Get()) {
    Rect_Transform& r = fill->Make_Rect();
    // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. The anchors on the other axis
    // are left as they are.
    r.anchorMin[axis] = reversed ? 1 - t : 0;
    r.anchorMax[axis] = reversed ? 1 : t;
  }
  if (Transform* handle = handleRect.Get()) {
    Rect_Transform& r = handle->Make_Rect();
    r.anchorMin[axis] = r.anchorMax[axis] = reversed ? 1 - t : t;
  }
}

void Slider::Follow_Pointer(Vec2 screenPoint) {
  if (!Is_Interactable()) return;
  // Measured along the fill area when there is one (it may be inset from the
  // slider's ends), else along the slider itself.
  const Transform* area = &transform();
  if (const Transform* fill = fillRect.Get())
    if (fill->Parent()) area = fill->Parent();
  const Rect_Box box = UI_Layout::Local_Rect(*area);
  const Vec2 local(area->Inverse_Transform_Point(Vec3(screenPoint, 0)));
  const int axis = Is_Vertical(direction) ? 1 : 0;
  const float length = box.Size()[axis];
  if (length <= 0) return;
  float t = std::clamp((local[axis] - box.min[axis]) / length, 0.0f, 1.0f);
  // The fraction is measured from the left or bottom: 30 along a track of 200 is 0.15, or 0.85
  // when reversed.
  if (Is_Reversed(direction)) t = 1 - t;
  Set_Normalized_Value(t);
}

void Slider::On_Pointer_Down(const Pointer_Event& e) {
  Selectable::On_Pointer_Down(e);
  Follow_Pointer(e.position);
}

void Slider::On_Drag(const Pointer_Event& e) { Follow_Pointer(e.position); }

}  // namespace sortie
