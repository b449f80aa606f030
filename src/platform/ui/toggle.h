#pragma once
// An on/off switch. In a group, at most one of the group's toggles is on
// (exactly one unless the group allows switching off).
#include <functional>

#include "platform/object/ref.h"
#include "platform/ui/selectable.h"

namespace sortie {

class Toggle_Group;

class Toggle : public Selectable {
 public:
  Ref<Toggle_Group> group;
  Ref<Graphic> graphic;  // the check mark: shown while on
  std::function<void(bool isOn)> onValueChanged;

  bool Is_On() const { return isOn; }
  // Fires onValueChanged when the state changes; switching on in a group
  // first switches the group's other toggles off (each firing its own).
  void Set_Is_On(bool value);
  // For building an interface: the state without any event.
  void Set_Is_On_Without_Notify(bool value);

  // A click flips it, except that the one toggle on in a group that does
  // not allow switching off stays on.
  void On_Pointer_Click(const Pointer_Event& e) override;

 protected:
  void Awake() override;

 private:
  void Show_State();
  bool isOn = false;
};

}  // namespace sortie
