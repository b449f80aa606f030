#pragma once
// A user-interface control that reacts to a pointer going down and up on it.
// The callbacks are bound where the interface is built.
#include <functional>
#include <string>

#include "platform/object/component.h"

namespace sortie {

class Pointer_Trigger : public Behaviour {
 public:
  // The name scripted input uses for this control ("fire", "stick", ...).
  std::string controlName;
  std::function<void()> onPointerDown;
  std::function<void()> onPointerUp;

  // Calls the callback when the behaviour is active and enabled.
  void Pointer_Down();
  void Pointer_Up();
  bool Is_Pressed() const { return pressed; }

 protected:
  void On_Disable() override;  // a control switched off lets go of its pointer

 private:
  bool pressed = false;
};

class Button : public Behaviour {
 public:
  bool interactable = true;
  std::function<void()> onClick;
  // A full click (pointer down and up on the button).
  void Click();
};

// The on-screen stick: horizontal and vertical values in -1..1.
class On_Screen_Joystick : public Behaviour {
 public:
  float Horizontal() const { return value.x; }
  float Vertical() const { return value.y; }
  bool Is_Touched() const { return touched; }
  // Input paths (pointer drags, keys, a gamepad, scripts) set the value;
  // each component is clamped to -1..1.
  void Set_Value(float horizontal, float vertical);
  void Set_Touched(bool isTouched) { touched = isTouched; }
  void Release() {
    Set_Value(0, 0);
    touched = false;
  }

 protected:
  void On_Disable() override { Release(); }

 private:
  struct { float x = 0, y = 0; } value;
  bool touched = false;
};

}  // namespace sortie
