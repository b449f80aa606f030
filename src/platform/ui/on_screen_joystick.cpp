/*
 * Turns a pointer's place on the stick, or values set directly, into two axes and moves the knob
 * to match. The first pointer down claims heldBy, and later drags and lifts count only if their id
 * matches it. Changes of value go through Set_Value, which clamps before it shows.
 */
#include "platform/ui/on_screen_joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"

namespace sortie {

void On_Screen_Joystick::Awake() { UI_System::Install(); }

void On_Screen_Joystick::Set_Value(float horizontal, float vertical) {
  value.x = std::clamp(horizontal, -1.0f, 1.0f);
  value.y = std::clamp(vertical, -1.0f, 1.0f);
  Show_Value();
}

void On_Screen_Joystick::Release() {
  heldBy.reset();
  touched = false;
  Set_Value(0, 0);
}

float On_Screen_Joystick::Range() const {
  if (movementRange > 0) return movementRange;
  const Vec2 size = UI_Layout::Local_Rect(transform()).Size();
  // The floor keeps Follow_Pointer from dividing by zero when the rectangle is empty.
  return std::max(1e-3f, std::min(size.x, size.y) * 0.5f);
}

void On_Screen_Joystick::Show_Value() {
  Transform* k = knob.Get();
  if (!k) return;
  // The knob stays inside the circle even when keys push both axes to full.
  Vec2 offset(value.x, value.y);
  const float length = glm::length(offset);
  // A value of (1, 1) has length 1.41 and is shown at (0.71, 0.71); the value itself stays (1, 1).
  if (length > 1.0f) offset /= length;
  k->Make_Rect().anchoredPosition = offset * Range();
}

void On_Screen_Joystick::Follow_Pointer(Vec2 screenPoint) {
  const Rect_Box box = UI_Layout::Local_Rect(transform());
  const Vec2 local(transform().Inverse_Transform_Point(Vec3(screenPoint, 0)));
  Vec2 v = (local - box.Center()) / Range();
  const float length = glm::length(v);
  if (length > 1.0f) v /= length;
  Set_Value(v.x, v.y);
}

void On_Screen_Joystick::On_Pointer_Down(const Pointer_Event& e) {
  if (heldBy || !Is_Active_And_Enabled()) return;
  heldBy = e.pointerId;
  touched = true;
  Follow_Pointer(e.position);
}

void On_Screen_Joystick::On_Drag(const Pointer_Event& e) {
  // An empty heldBy matches no id, so a drag without an accepted press does nothing.
  if (heldBy == e.pointerId) Follow_Pointer(e.position);
}

void On_Screen_Joystick::On_Pointer_Up(const Pointer_Event& e) {
  if (heldBy == e.pointerId) Release();
}

}  // namespace sortie
