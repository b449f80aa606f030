/*
 * Shows the barrel temperature on a slider and the overheat state by a notice, a label colour and
 * a sound. Start puts the gauge in its normal state; after that it changes only when Set_Slider or
 * Switch_Over_Heating is called, and each skips a part that isn't set.
 */
#include "game/hud/barrel_indicator.h"

#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sortie {

void UI_Barrel_Indicator_CS::Awake() { Instance = this; }

void UI_Barrel_Indicator_CS::Start() {
  thisAudioSource = gameObject().Get_Component<Audio_Source>();
  // The gauge still works with a part missing; say which, once.
  if (!temperatureSlider) Log::Error("UI_Barrel_Indicator_CS: 'temperatureSlider' is not set.");
  if (!overHeatingText) Log::Error("UI_Barrel_Indicator_CS: 'overHeatingText' is not set.");
  if (!labelText) Log::Error("UI_Barrel_Indicator_CS: 'labelText' is not set.");
  // A gauge with no sound assigned needs no audio source, so that case isn't reported.
  if (overHeatingSound && !thisAudioSource)
    Log::Error("UI_Barrel_Indicator_CS: its object has no audio source for 'overHeatingSound'.");
  if (overHeatingText) overHeatingText->Set_Enabled(false);
  Tint_Label(labelNormalColor);
}

void UI_Barrel_Indicator_CS::Set_Slider(float value) {
  if (temperatureSlider) temperatureSlider->Set_Value(value);
}

void UI_Barrel_Indicator_CS::Switch_Over_Heating(bool isOverHeating) {
  if (overHeatingText) overHeatingText->Set_Enabled(isOverHeating);
  Tint_Label(isOverHeating ? labelOverHeatingColor : labelNormalColor);
  // The previous state isn't remembered, so a caller passing true every frame would start the
  // sound every frame.
  if (isOverHeating && thisAudioSource && overHeatingSound) thisAudioSource->Play_One_Shot(overHeatingSound);
}

void UI_Barrel_Indicator_CS::Tint_Label(Vec4 colour) {
  if (labelText) labelText->color = colour;
}

}  // namespace sortie
