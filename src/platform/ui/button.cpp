/*
 * Sends pointer clicks through Click, which needs an interactable button and a set onClick.
 */
#include "platform/ui/button.h"

namespace sortie {

void Button::Click() {
  if (!Is_Interactable()) return;
  if (onClick) onClick();
}

void Button::On_Pointer_Click(const Pointer_Event& e) {
  (void)e;
  Click();
}

}  // namespace sortie
