#pragma once
// The hit-point gauge, fed by the player's damage control: full while the
// aircraft is whole, its label warning once the fires are lit, and a flash
// over it at every hit so a hit is felt even when the eyes are on a target.
#include "game/core/instance_slot.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

class Image;
class Slider;
class Text;

class UI_Hit_Point_Indicator_CS : public Behaviour {
 public:
  Ref<Slider> hitPointSlider;
  Ref<Text> labelText;
  Ref<Image> flashImage;  // drawn over the gauge, clear between hits
  Vec4 labelNormalColor{1, 1, 1, 1};
  Vec4 labelLowColor{1, 0.2f, 0.1f, 1};
  Vec4 flashColor{1, 0.35f, 0.25f, 0.9f};
  float lowShare = 0.25f;  // below this share of the hit points the label warns
  float flashTime = 0.6f;  // scaled seconds from a hit until the flash is gone

  // The gauge of the current scene; empty once its scene is gone.
  static inline Instance_Slot<UI_Hit_Point_Indicator_CS> Instance;

  // The hit points left as a share of the aircraft's full hit points (0..1).
  void Set_Slider(float share);
  // A hit: the flash starts over at its brightest.
  void Flash();

  bool Is_Flashing() const { return flashLeft > 0; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Show_Flash();
  double flashLeft = 0;
};

}  // namespace sortie
