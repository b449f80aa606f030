#pragma once
// A push button: a full click (pointer down and up on it) calls onClick.
#include <functional>

#include "platform/ui/selectable.h"

namespace sortie {

class Button : public Selectable {
 public:
  std::function<void()> onClick;
  // Escape and the pad's B click it while it is shown (Close, Back); with
  // several shown, the one on top.
  bool isCancel = false;
  // Escape (and the pad's Back) click it while it is shown and no cancel
  // button is: Back with no window open opens the options.
  bool opensOnBack = false;
  // A full click, from a pointer or from scripts. Does nothing while the
  // button is not interactable or not active.
  void Click();

  void On_Pointer_Click(const Pointer_Event& e) override;
};

}  // namespace sortie
