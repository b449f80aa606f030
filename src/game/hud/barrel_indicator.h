#pragma once
// The barrel temperature gauge, fed every frame by the fire control, with
// the overheat notice that shows while the guns are locked out.
#include "game/core/instance_slot.h"
#include "platform/audio/audio_clip.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

class Slider;
class Text;
class Audio_Source;

class UI_Barrel_Indicator_CS : public Behaviour {
 public:
  Ref<Slider> temperatureSlider;
  Ref<Text> overHeatingText;
  Ref<Text> labelText;
  Vec4 labelNormalColor{1, 1, 1, 1};
  Vec4 labelOverHeatingColor{1, 0.2f, 0.1f, 1};
  Audio_Clip_Ref overHeatingSound;

  // The gauge of the current scene; empty once its scene is gone.
  static inline Instance_Slot<UI_Barrel_Indicator_CS> Instance;

  // 0 is cold; overheating begins above 1.
  void Set_Slider(float value);
  // On: notice shown, label tinted, alarm played (every time). Off: no sound.
  void Switch_Over_Heating(bool isOverHeating);


 protected:
  void Awake() override;
  void Start() override;

 private:
  void Tint_Label(Vec4 colour);
  Ref<Audio_Source> thisAudioSource;
};

}  // namespace sortie
