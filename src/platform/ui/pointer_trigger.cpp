#include "platform/ui/pointer_trigger.h"

#include <algorithm>

#include "platform/ui/ui_system.h"

namespace sortie {

void Pointer_Trigger::Awake() { UI_System::Install(); }

void Pointer_Trigger::Pointer_Down() {
  if (!Is_Active_And_Enabled() || pressed) return;
  pressed = true;
  if (onPointerDown) onPointerDown();
}

void Pointer_Trigger::Pointer_Up() {
  holders.clear();
  if (!pressed) return;
  pressed = false;
  if (onPointerUp) onPointerUp();
}

void Pointer_Trigger::Press(int source) {
  if (!Is_Active_And_Enabled()) return;
  if (std::find(holders.begin(), holders.end(), source) == holders.end()) holders.push_back(source);
  Pointer_Down();
}

void Pointer_Trigger::Release(int source) {
  const auto held = std::find(holders.begin(), holders.end(), source);
  if (held == holders.end()) return;
  holders.erase(held);
  if (holders.empty()) Pointer_Up();
}

void Pointer_Trigger::On_Disable() { Pointer_Up(); }

}  // namespace sortie
