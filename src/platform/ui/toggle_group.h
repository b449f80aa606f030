#pragma once
// Ties toggles together so that switching one on switches the others off.
// A toggle joins by naming the group in its `group` field.
#include <vector>

#include "platform/object/component.h"

namespace sortie {

class Toggle;

class Toggle_Group : public Behaviour {
 public:
  bool allowSwitchOff = false;

  // The group's toggles on active objects, in scene order.
  std::vector<Toggle*> Toggles() const;
  std::vector<Toggle*> Active_Toggles() const;  // those that are on
  bool Any_Toggles_On() const { return !Active_Toggles().empty(); }
  void Set_All_Toggles_Off();

  // Called by a toggle of the group that has just been switched on.
  void Notify_Toggle_On(Toggle& on);
};

}  // namespace sortie
