#include "app/runner/scripted_controls.h"

#include "app/runner/runner_options.h"
#include "app/runner/ui_trace_fields.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/toggle.h"

namespace sortie::runner {

void Press_Control(const std::string& name, bool down) {
  bool found = false;
  for (Pointer_Trigger* trigger : Scene_Manager::Active().Find_Objects_Of_Type<Pointer_Trigger>()) {
    if (trigger->controlName != name) continue;
    found = true;
    if (auto* stick = trigger->gameObject().Get_Component<On_Screen_Joystick>()) {
      if (down) {
        stick->Set_Touched(true);
      } else {
        stick->Release();
      }
    }
    if (down) {
      trigger->Pointer_Down();
    } else {
      trigger->Pointer_Up();
    }
  }
  if (!found) Log::Error("Scripted input: no control named '" + name + "' in this scene.");
}

namespace {
void Move_Stick(bool touch, float x, float y) {
  On_Screen_Joystick* stick = Scene_Manager::Active().Find_Object_Of_Type<On_Screen_Joystick>();
  if (!stick) {
    Log::Error("Scripted input: this scene has no on-screen stick.");
    return;
  }
  const bool wasTouched = stick->Is_Touched();
  if (touch) {
    stick->Set_Value(x, y);
    stick->Set_Touched(true);
  } else {
    stick->Release();
  }
  if (wasTouched == stick->Is_Touched()) return;
  for (Pointer_Trigger* trigger : stick->gameObject().Get_Components<Pointer_Trigger>()) {
    if (stick->Is_Touched()) {
      trigger->Pointer_Down();
    } else {
      trigger->Pointer_Up();
    }
  }
}

}  // namespace

void Set_Stick(float horizontal, float vertical) { Move_Stick(true, horizontal, vertical); }
void Release_Stick() { Move_Stick(false, 0, 0); }

void Click(const std::string& objectName) {
  // What a finger could press: a button shown now that takes a click (or
  // else a toggle, which a click flips). Names are not unique (every window
  // has its "Back"): the first one drawn.
  const Shown_Interface shown = Read_Shown_Interface();
  for (Button* button : shown.buttons) {
    if (button->gameObject().name != objectName) continue;
    button->Click();
    return;
  }
  for (Toggle* toggle : shown.toggles) {
    if (toggle->gameObject().name != objectName) continue;
    toggle->On_Pointer_Click(Pointer_Event{});
    return;
  }
  // A script runs across screens it cannot see: a click that finds nothing
  // is noted and the run goes on.
  Log::Warning("Scripted input: no button or toggle named '" + Shorten(objectName) +
               "' can be clicked in this scene now.");
}

}  // namespace sortie::runner
