#pragma once
// Keys and the gamepad work the buttons shown without a pointer: the arrows
// (or the pad's D-pad) move a focus to the nearest shown button in that
// direction, Enter (or A) clicks the focused button, Escape (or B) clicks the
// topmost shown button marked `isCancel`, which closes the window on top;
// with none shown, Escape alone clicks a shown `opensOnBack` button. The
// first arrow or Enter only shows where the focus is. While an on-screen
// stick is shown the arrows steer it instead.
#include "platform/object/ref.h"

namespace sortie {

class Button;

class UI_Navigation {
 public:
  // The input step, after the bindings and the pointers.
  static void Apply_Frame();
  // The focused button, if it is still shown and takes clicks.
  static Button* Focused();
  static void Set_Focus(Button* button);
  static void Reset();
};

}  // namespace sortie
