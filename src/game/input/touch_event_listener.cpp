/*
 * Each handler writes one constant into one shared static flag and keeps no state of its own.
 * Presses are not counted: after two downs on the same control, the first up already clears its
 * flag.
 */
#include "game/input/touch_event_listener.h"

#include "game/core/general_settings.h"

namespace sortie {

using Flags = General_Settings_CS;

void Touch_Event_Listener_CS::FireButtonDown() { Flags::IsFireButtonPressing = true; }
void Touch_Event_Listener_CS::FireButtonUp() { Flags::IsFireButtonPressing = false; }
void Touch_Event_Listener_CS::BoostButtonDown() { Flags::IsBoostButtonPressing = true; }
void Touch_Event_Listener_CS::BoostButtonUp() { Flags::IsBoostButtonPressing = false; }
void Touch_Event_Listener_CS::ZoomButtonDown() { Flags::IsZoomButtonPressing = true; }
void Touch_Event_Listener_CS::ZoomButtonUp() { Flags::IsZoomButtonPressing = false; }
void Touch_Event_Listener_CS::ViewButtonDown() { Flags::IsViewButtonPressing = true; }
void Touch_Event_Listener_CS::ViewButtonUp() { Flags::IsViewButtonPressing = false; }
void Touch_Event_Listener_CS::joystickDown() { Flags::IsJoystickTouching = true; }
void Touch_Event_Listener_CS::joystickUp() { Flags::IsJoystickTouching = false; }

// Writes only static flags, so it needs no listener instance. A new control flag has to be added
// here too, or it would stay set through a scene change, a disable and a pause.
void Touch_Event_Listener_CS::Clear_Flags() {
  Flags::IsFireButtonPressing = false;
  Flags::IsBoostButtonPressing = false;
  Flags::IsZoomButtonPressing = false;
  Flags::IsViewButtonPressing = false;
  Flags::IsJoystickTouching = false;
}

// The controls wake with their mission scene: whatever the last scene's
// fingers left set is stale.
void Touch_Event_Listener_CS::Awake() { Clear_Flags(); }

void Touch_Event_Listener_CS::On_Disable() { Clear_Flags(); }

// Only going into pause clears; the call with false leaves the flags as they are.
void Touch_Event_Listener_CS::On_Application_Pause(bool paused) {
  if (paused) Clear_Flags();
}

}  // namespace sortie
