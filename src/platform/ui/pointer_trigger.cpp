#include "platform/ui/pointer_trigger.h"

#include <algorithm>

namespace sortie {

void Pointer_Trigger::Pointer_Down() {
  if (!Is_Active_And_Enabled() || pressed) return;
  pressed = true;
  if (onPointerDown) onPointerDown();
}

void Pointer_Trigger::Pointer_Up() {
  if (!pressed) return;
  pressed = false;
  if (onPointerUp) onPointerUp();
}

void Pointer_Trigger::On_Disable() { Pointer_Up(); }

void Button::Click() {
  if (!interactable || !Is_Active_And_Enabled()) return;
  if (onClick) onClick();
}

void On_Screen_Joystick::Set_Value(float horizontal, float vertical) {
  value.x = std::clamp(horizontal, -1.0f, 1.0f);
  value.y = std::clamp(vertical, -1.0f, 1.0f);
}

}  // namespace sortie
