/*
 * Shows the remaining boost on a slider and tints its label by whether there is any left; missing
 * parts are logged at the start and skipped.
 */
#include "game/hud/boost_indicator.h"

#include "platform/log/log.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sortie {

void UI_Boost_Indicator_CS::Awake() { Instance = this; }

void UI_Boost_Indicator_CS::Start() {
  if (!boostSlider) Log::Error("UI_Boost_Indicator_CS: 'boostSlider' is not set.");
  if (!labelText) Log::Error("UI_Boost_Indicator_CS: 'labelText' is not set.");
  Tint_Label(labelNormalColor);
}

void UI_Boost_Indicator_CS::Set_Slider(float value) {
  if (boostSlider) boostSlider->Set_Value(value);
  // Chosen anew on each call, so the label returns to normal as soon as the value rises above 0.
  Tint_Label(value > 0 ? labelNormalColor : labelEmptyColor);
}

void UI_Boost_Indicator_CS::Tint_Label(Vec4 colour) {
  if (labelText) labelText->color = colour;
}

}  // namespace sortie
