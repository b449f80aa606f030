/*
 * Tracks which pointers hold a control down and turns its state into a tint and contrast on one
 * graphic. Pointer events refresh the look at once; Update repeats it to catch changes that come
 * without an event.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/object/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_navigation.h"
#include "platform/ui/ui_system.h"

namespace sortie {

void Selectable::Awake() {
  UI_System::Install();
  Refresh_Tint();
}

void Selectable::On_Pointer_Down(const Pointer_Event& e) {
  if (!Is_Interactable()) return;
  if (std::find(presses.begin(), presses.end(), e.pointerId) == presses.end()) presses.push_back(e.pointerId);
  Refresh_Tint();
}

void Selectable::On_Pointer_Up(const Pointer_Event& e) {
  // Not guarded by Is_Interactable, so a pointer that went down before the control was switched
  // off is still forgotten.
  std::erase(presses, e.pointerId);
  Refresh_Tint();
}

void Selectable::On_Disable() {
  presses.clear();
  Refresh_Tint();
}

Graphic* Selectable::Tinted() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject().Get_Component<Graphic>();
}

bool Selectable::Is_Focused() const {
  const Button* focused = UI_Navigation::Focused();
  return focused && static_cast<const Selectable*>(focused) == this;
}

void Selectable::Refresh_Tint() {
  const bool focused = Is_Focused();
  // Done before the early return, so the frame follows the focus even with no graphic to tint.
  if (Graphic* frame = focusGraphic.Get()) frame->Set_Enabled(focused);
  Graphic* g = Tinted();
  if (!g) return;
  const bool shownPressed = interactable && Is_Pressed();
  const bool tintFocus = focused && !focusGraphic;
  // Off beats pressed, and pressed beats focus.
  g->Set_State_Tint(!interactable ? disabledColor : shownPressed ? pressedColor : tintFocus ? focusedColor : normalColor);
  g->Set_State_Contrast(shownPressed ? pressedContrast : 0.0f);
}

}  // namespace sortie
