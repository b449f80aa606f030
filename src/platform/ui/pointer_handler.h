#pragma once
// What a control does with a pointer. The UI system finds the control under
// a pointer going down (the nearest object, from the touched graphic up its
// parents, that has a control) and sends that object's controls everything
// the pointer does until it goes up.
#include "platform/math/types.h"

namespace sortie {

struct Pointer_Event {
  int pointerId = 0;      // the finger, the mouse, or a key binding's source
  Vec2 position{0, 0};    // screen pixels, origin bottom-left
  Vec2 pressPosition{0, 0};
};

class Pointer_Handler {
 public:
  virtual ~Pointer_Handler() = default;
  virtual void On_Pointer_Down(const Pointer_Event& e) { (void)e; }
  virtual void On_Pointer_Up(const Pointer_Event& e) { (void)e; }
  virtual void On_Drag(const Pointer_Event& e) { (void)e; }
  // The pointer went up over the control it went down on.
  virtual void On_Pointer_Click(const Pointer_Event& e) { (void)e; }
};

}  // namespace sortie
