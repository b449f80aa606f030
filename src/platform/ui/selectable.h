#pragma once
// What buttons, toggles, sliders and the on-screen controls share: they can
// be switched off (interactable), and they change the look of a graphic to
// show they are pressed or off.
#include <vector>

#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/ui/pointer_handler.h"

namespace sortie {

class Graphic;

class Selectable : public Behaviour, public Pointer_Handler {
 public:
  bool interactable = true;
  // Tinted by the state; the graphic on the same object when not set.
  Ref<Graphic> targetGraphic;
  Vec4 normalColor{1, 1, 1, 1};
  Vec4 pressedColor{1, 1, 1, 1};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // While pressed the graphic also moves this far (0..1) away from its own
  // brightness, lighter when dark and darker when light, and toward opaque,
  // so a press shows on any colour: a dark see-through HUD button as well
  // as a light menu button.
  float pressedContrast = 0.4f;
  // Shown only while keys or the pad have the focus here (a frame round the
  // control); without one the control takes focusedColor.
  Ref<Graphic> focusGraphic;
  Vec4 focusedColor{1, 0.92f, 0.6f, 1};

  bool Is_Interactable() const { return interactable && Is_Active_And_Enabled(); }
  virtual bool Is_Pressed() const { return !presses.empty(); }

  void On_Pointer_Down(const Pointer_Event& e) override;
  void On_Pointer_Up(const Pointer_Event& e) override;
  bool Is_Focused() const;
  void Refresh_Focus() { Refresh_Tint(); }

 protected:
  void Awake() override;
  void Update() override { Refresh_Tint(); }  // interactable is a plain field
  void On_Disable() override;
  void Refresh_Tint();

 private:
  Graphic* Tinted() const;
  std::vector<int> presses;  // pointers holding it down
};

}  // namespace sortie
