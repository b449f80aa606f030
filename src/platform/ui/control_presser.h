#pragma once
// Works the on-screen controls of the active scene the way a finger would,
// for every input that is not a finger on the screen: the key and gamepad
// bindings, the runner's scripts and bot, and tests. The game then only
// ever sees its on-screen controls, however they are worked.
#include <limits>
#include <string>

#include "platform/math/types.h"

namespace sortie {

class On_Screen_Joystick;

class Control_Presser {
 public:
  // Each key, button or pointer holds a control under its own source id,
  // and the control stays down until the last of them lets go. A press
  // with no source (a script's) records no holder; a release with no
  // source lets go of every holder at once, in this very frame.
  static constexpr int kNo_Source = std::numeric_limits<int>::min();

  // Pointer down on every control of that name (Pointer_Trigger::controlName):
  // any other selectable on the control's object looks pressed too. With no
  // source, a stick on the control is touched as well. False when the scene
  // has no control of that name.
  static bool Press(const std::string& controlName, int source = kNo_Source);
  // Pointer up from that source. A source that lets go in the frame of the
  // press keeps the control down until the next frame's input step, so a
  // tap shorter than a frame still reaches the game. With no source, a
  // stick on the control is let go as well. False when there is no control
  // of that name.
  static bool Release(const std::string& controlName, int source = kNo_Source);

  // The stick set to a value (each part clamped to -1..1) and touched, or
  // centred and let go, with the controls on its object pressed or
  // released by the source. Without a source they follow the touch: pressed
  // as it begins, let go as it ends.
  static void Hold_Stick(On_Screen_Joystick& stick, Vec2 value, int source = kNo_Source);
  static void Let_Go_Stick(On_Screen_Joystick& stick, int source = kNo_Source);

  // A full click on the first button of that name, in drawing order, that
  // is shown and takes a click, or else on such a toggle (which flips).
  // Names are not unique (every window has its "Back"). False, with
  // nothing done, when nothing of that name can be clicked now.
  static bool Click(const std::string& objectName);
};

}  // namespace sortie
