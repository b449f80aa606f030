/*
 * Merges several sources holding one control into a single down and a single up callback. Press
 * adds a source and goes through Pointer_Down; Release removes one and, once none is left, ends in
 * Let_Go. A press released in its own frame waits in a shared list until Release_Held_Taps runs.
 */
#include "platform/ui/pointer_trigger.h"

#include <algorithm>

#include "platform/object/ref.h"
#include "platform/time/time.h"
#include "platform/ui/ui_system.h"

namespace sortie {
namespace {
std::vector<Ref<Pointer_Trigger>>& Held_Taps() {
  static std::vector<Ref<Pointer_Trigger>> taps;
  return taps;
}
}  // namespace

void Pointer_Trigger::Awake() {
  UI_System::Install();
  Selectable::Awake();
}

void Pointer_Trigger::Pointer_Down() {
  if (pressed) {
    releaseDue = false;  // pressed again before the held tap was let go
    return;
  }
  if (!Is_Interactable()) return;
  pressed = true;
  pressFrame = Time::Frame_Count();
  Refresh_Tint();
  if (onPointerDown) onPointerDown();
}

void Pointer_Trigger::Pointer_Up() {
  holders.clear();
  Let_Go();
}

void Pointer_Trigger::Let_Go() {
  releaseDue = false;
  if (!pressed) return;
  // Cleared before the callback, so a callback that calls Pointer_Up finds nothing left to
  // release.
  pressed = false;
  Refresh_Tint();
  if (onPointerUp) onPointerUp();
}

void Pointer_Trigger::Press(int source) {
  if (!Is_Interactable()) return;
  if (std::find(holders.begin(), holders.end(), source) == holders.end()) holders.push_back(source);
  Pointer_Down();
}

void Pointer_Trigger::Release(int source) {
  const auto held = std::find(holders.begin(), holders.end(), source);
  if (held == holders.end()) return;
  holders.erase(held);
  if (!holders.empty() || !pressed || releaseDue) return;
  if (pressFrame == Time::Frame_Count()) {
    releaseDue = true;
    Held_Taps().emplace_back(*this);
    return;
  }
  Let_Go();
}

void Pointer_Trigger::Release_Held_Taps() {
  std::vector<Ref<Pointer_Trigger>> taps;
  // Swapped out first, so a callback that causes a new tap adds to a fresh list, not the one being
  // walked.
  taps.swap(Held_Taps());
  // A control tapped twice in one frame is listed twice but let go once, as Let_Go clears
  // releaseDue.
  for (const Ref<Pointer_Trigger>& tap : taps)
    if (Pointer_Trigger* t = tap.Get(); t && t->releaseDue) t->Let_Go();
}

void Pointer_Trigger::Reset() { Held_Taps().clear(); }

void Pointer_Trigger::On_Disable() {
  holders.clear();
  Let_Go();
  Selectable::On_Disable();
}

}  // namespace sortie
