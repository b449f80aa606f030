/*
 * Set_Is_On passes a change to the check mark, then the group, then the listener; clicks go
 * through it too.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"
#include "platform/ui/toggle_group.h"

namespace sortie {

void Toggle::Awake() {
  Selectable::Awake();
  Show_State();
}

void Toggle::Set_Is_On(bool value) {
  if (value == isOn) return;
  // Stored before the group is told; the toggles it switches off come back through here with false
  // and do not call it again.
  isOn = value;
  Show_State();
  if (isOn)
    if (Toggle_Group* g = group.Get()) g->Notify_Toggle_On(*this);
  if (onValueChanged) onValueChanged(isOn);
}

void Toggle::Set_Is_On_Without_Notify(bool value) {
  isOn = value;
  Show_State();
}

void Toggle::On_Pointer_Click(const Pointer_Event& e) {
  (void)e;
  if (!Is_Interactable()) return;
  const Toggle_Group* g = group.Get();
  if (isOn && g && !g->allowSwitchOff) return;
  Set_Is_On(!isOn);
}

void Toggle::Show_State() {
  if (Graphic* mark = graphic.Get()) mark->Set_Enabled(isOn);
}

}  // namespace sortie
