#include "platform/ui/toggle_group.h"

#include "platform/object/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/toggle.h"

namespace sortie {

// The group keeps no list: toggles are found by their group field, so a
// toggle cloned, destroyed or moved to another group needs no bookkeeping.
std::vector<Toggle*> Toggle_Group::Toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : gameObject().scene().Find_Objects_Of_Type<Toggle>())
    if (t->group.Get() == this && t->Is_Enabled()) out.push_back(t);
  return out;
}

std::vector<Toggle*> Toggle_Group::Active_Toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles())
    if (t->Is_On()) out.push_back(t);
  return out;
}

void Toggle_Group::Set_All_Toggles_Off() {
  for (Toggle* t : Toggles()) t->Set_Is_On(false);
}

void Toggle_Group::Notify_Toggle_On(Toggle& on) {
  for (Toggle* t : Toggles())
    if (t != &on && t->Is_On()) t->Set_Is_On(false);
}

}  // namespace sortie
