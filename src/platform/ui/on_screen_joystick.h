#pragma once
// The on-screen stick: horizontal and vertical values in -1..1. A finger
// drags the knob within a circle round the stick's centre; letting go
// centres it.
#include <optional>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/ui/pointer_handler.h"

namespace sortie {

class Transform;

class On_Screen_Joystick : public Behaviour, public Pointer_Handler {
 public:
  // The knob's rectangle, anchored at the stick's centre; moved to show the
  // value.
  Ref<Transform> knob;
  // How far the knob travels from the centre for a full value, in the
  // stick's units; 0 takes half the smaller side of the stick's rectangle.
  float movementRange = 0;

  float Horizontal() const { return value.x; }
  float Vertical() const { return value.y; }
  bool Is_Touched() const { return touched; }
  // Input paths (pointer drags, keys, a gamepad, scripts) set the value;
  // each component is clamped to -1..1.
  void Set_Value(float horizontal, float vertical);
  void Set_Touched(bool isTouched) { touched = isTouched; }
  void Release();
  // A finger is on the stick (keys and the gamepad then leave it alone).
  bool Is_Held_By_Pointer() const { return heldBy.has_value(); }

  // The first finger down on the stick drives it until it lifts; other
  // fingers on it are ignored.
  void On_Pointer_Down(const Pointer_Event& e) override;
  void On_Drag(const Pointer_Event& e) override;
  void On_Pointer_Up(const Pointer_Event& e) override;

 protected:
  void Awake() override;
  void On_Disable() override { Release(); }

 private:
  float Range() const;
  void Follow_Pointer(Vec2 screenPoint);
  void Show_Value();

  struct { float x = 0, y = 0; } value;
  bool touched = false;
  std::optional<int> heldBy;
};

}  // namespace sortie
