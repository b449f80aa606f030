#pragma once
// A user-interface control that reacts to a pointer going down and up on it.
// The callbacks are bound where the interface is built.
#include <functional>
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/ui/pointer_handler.h"

namespace sortie {

class Pointer_Trigger : public Behaviour, public Pointer_Handler {
 public:
  // The name scripted input and the key bindings use for this control
  // ("fire", "stick", ...).
  std::string controlName;
  std::function<void()> onPointerDown;
  std::function<void()> onPointerUp;

  // Calls the callback when the behaviour is active and enabled.
  void Pointer_Down();
  void Pointer_Up();
  bool Is_Pressed() const { return pressed; }

  // Several sources may hold the control at once (two fingers, a finger and
  // a key): it goes down with the first and up when the last lets go.
  void Press(int source);
  void Release(int source);

  void On_Pointer_Down(const Pointer_Event& e) override { Press(e.pointerId); }
  void On_Pointer_Up(const Pointer_Event& e) override { Release(e.pointerId); }

 protected:
  void Awake() override;
  void On_Disable() override;  // a control switched off lets go of its pointer

 private:
  bool pressed = false;
  std::vector<int> holders;
};

}  // namespace sortie

// The other on-screen controls, for code that includes this header for them.
#include "platform/ui/button.h"
#include "platform/ui/on_screen_joystick.h"
