#pragma once
// An on-screen control that reacts to a pointer going down and up on it (the
// flight controls). The callbacks are bound where the interface is built.
// It is a selectable, so it shows itself pressed however it is held.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/selectable.h"

namespace sortie {

class Pointer_Trigger : public Selectable {
 public:
  // The name scripted input and the key bindings use for this control
  // ("fire", "stick", ...).
  std::string controlName;
  std::function<void()> onPointerDown;
  std::function<void()> onPointerUp;

  // Call the callbacks at once (scripts); down only while interactable.
  void Pointer_Down();
  void Pointer_Up();
  bool Is_Pressed() const override { return pressed; }

  // Several sources may hold the control at once (two fingers, a finger and
  // a key): it goes down with the first and up when the last lets go. A
  // press let go in the frame it began stays down until the next frame's
  // input step, so a tap shorter than a frame still reaches the game.
  void Press(int source);
  void Release(int source);

  void On_Pointer_Down(const Pointer_Event& e) override { Press(e.pointerId); }
  void On_Pointer_Up(const Pointer_Event& e) override { Release(e.pointerId); }

  // The input step: lets go of the taps held over from the last frame.
  static void Release_Held_Taps();
  static void Reset();

 protected:
  void Awake() override;
  void On_Disable() override;  // a control switched off lets go at once

 private:
  void Let_Go();
  bool pressed = false;
  bool releaseDue = false;  // let go in the frame of its press
  int64_t pressFrame = -1;
  std::vector<int> holders;
};

}  // namespace sortie

// The other on-screen controls, for code that includes this header for them.
#include "platform/ui/button.h"
#include "platform/ui/on_screen_joystick.h"
