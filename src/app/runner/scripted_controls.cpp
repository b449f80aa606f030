#include "app/runner/scripted_controls.h"

#include "app/runner/runner_options.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/control_presser.h"
#include "platform/ui/on_screen_joystick.h"

namespace sortie::runner {

void Press_Control(const std::string& name, bool down) {
  // No source: a script's release lets go of the control outright.
  const bool found = down ? Control_Presser::Press(name) : Control_Presser::Release(name);
  if (!found) Log::Error("Scripted input: no control named '" + name + "' in this scene.");
}

namespace {
On_Screen_Joystick* Scene_Stick() {
  On_Screen_Joystick* stick = Scene_Manager::Active().Find_Object_Of_Type<On_Screen_Joystick>();
  if (!stick) Log::Error("Scripted input: this scene has no on-screen stick.");
  return stick;
}
}  // namespace

void Set_Stick(float horizontal, float vertical) {
  if (On_Screen_Joystick* stick = Scene_Stick()) Control_Presser::Hold_Stick(*stick, Vec2(horizontal, vertical));
}

void Release_Stick() {
  if (On_Screen_Joystick* stick = Scene_Stick()) Control_Presser::Let_Go_Stick(*stick);
}

void Click(const std::string& objectName) {
  // A script runs across screens it cannot see: a click that finds nothing
  // is noted and the run goes on.
  if (Control_Presser::Click(objectName)) return;
  Log::Warning("Scripted input: no button or toggle named '" + Shorten(objectName) +
               "' can be clicked in this scene now.");
}

}  // namespace sortie::runner
