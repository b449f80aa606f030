#pragma once
// Turns pointer-down and pointer-up on the on-screen stick and buttons into
// the five control flags of General_Settings_CS. The HUD binds each control's
// events to the handlers below where it is built.
//
// The flags are game-wide and only a pointer-up clears them, but a finger
// still down when the scene ends, when the controls are switched off or when
// the application is paused never sends that pointer-up. So the flags are
// also cleared when the controls wake in a new scene, when they are disabled
// and on application pause; otherwise the next sortie would fire or boost by
// itself.
#include "platform/object/component.h"

namespace sortie {

class Touch_Event_Listener_CS : public Behaviour {
 public:
  void FireButtonDown();
  void FireButtonUp();
  void BoostButtonDown();
  void BoostButtonUp();
  void ZoomButtonDown();
  void ZoomButtonUp();
  void ViewButtonDown();
  void ViewButtonUp();
  void joystickDown();
  void joystickUp();

  // Lets go of every control at once.
  static void Clear_Flags();

 protected:
  void Awake() override;
  void On_Disable() override;
  void On_Application_Pause(bool paused) override;
};

}  // namespace sortie
