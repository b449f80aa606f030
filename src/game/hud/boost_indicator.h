#pragma once
// The boost gauge, fed every frame by the flight control; its label changes
// colour once the boost is used up.
#include "game/core/instance_slot.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

class Slider;
class Text;

class UI_Boost_Indicator_CS : public Behaviour {
 public:
  Ref<Slider> boostSlider;
  Ref<Text> labelText;
  Vec4 labelNormalColor{1, 1, 1, 1};
  Vec4 labelEmptyColor{1, 0.2f, 0.1f, 1};

  // The gauge of the current scene; empty once its scene is gone.
  static inline Instance_Slot<UI_Boost_Indicator_CS> Instance;

  // The boost left, 0 when empty.
  void Set_Slider(float value);


 protected:
  void Awake() override;
  void Start() override;

 private:
  void Tint_Label(Vec4 colour);
};

}  // namespace sortie
