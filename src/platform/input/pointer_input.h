#pragma once
// Mouse and touch as pointers on the user interface. Several pointers may be
// down at once (a thumb on the stick while another finger holds fire); each
// keeps the control it went down on until it goes up.
#include <cstddef>

#include "platform/math/types.h"

namespace sortie {

enum class Pointer_Phase : uint8_t {
  Down,
  Move,
  Up,      // a click when it goes up over the control it went down on
  Cancel,  // the platform took the pointer away (lost focus): up without a click
};

class Pointer_Input {
 public:
  // From backends and tests: id is any number the backend keeps per finger
  // (the mouse, a touch identifier); positions are screen pixels, origin at
  // the bottom-left. Takes effect in the next frame's input step, in order.
  static void Queue(int id, Pointer_Phase phase, Vec2 position);

  // The input step: hands the queued events to the controls.
  static void Dispatch_Queued();

  static bool Is_Down(int id);
  static size_t Down_Count();
  // Every pointer still down is cancelled (the window lost focus).
  static void Cancel_All();
  static void Reset();
};

}  // namespace sortie
