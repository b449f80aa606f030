/*
 * Drives a gauge's slider, the colour of its label and a fading flash image. Flash refills
 * flashLeft, Update runs it down, and Show_Flash turns what is left into the image's alpha.
 * Set_Slider works apart from that timer.
 */
#include "game/hud/hit_point_indicator.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sortie {

void UI_Hit_Point_Indicator_CS::Awake() { Instance = this; }

void UI_Hit_Point_Indicator_CS::Start() {
  if (!hitPointSlider) Log::Error("UI_Hit_Point_Indicator_CS: 'hitPointSlider' is not set.");
  if (!labelText) Log::Error("UI_Hit_Point_Indicator_CS: 'labelText' is not set.");
  // A flash already running here means a hit came before Start, so the label keeps whatever colour
  // Set_Slider may have given it.
  if (labelText && !Is_Flashing()) labelText->color = labelNormalColor;
  Show_Flash();
}

void UI_Hit_Point_Indicator_CS::Set_Slider(float share) {
  share = std::clamp(share, 0.0f, 1.0f);
  if (hitPointSlider) hitPointSlider->Set_Value(share);
  if (labelText) labelText->color = share < lowShare ? labelLowColor : labelNormalColor;
}

void UI_Hit_Point_Indicator_CS::Flash() {
  flashLeft = std::max(0.0f, flashTime);
  Show_Flash();
}

// Scaled time: a pause holds the flash where it is.
void UI_Hit_Point_Indicator_CS::Update() {
  if (flashLeft <= 0) return;
  flashLeft = std::max(0.0, flashLeft - Time::Delta_Time());
  Show_Flash();
}

void UI_Hit_Point_Indicator_CS::Show_Flash() {
  if (!flashImage) return;
  // The fade is linear: with flashTime 0.6 and 0.3 left, strength is 0.5 and an alpha of 0.9
  // becomes 0.45. A flashTime of zero or less gives 0, which avoids the division and hides the
  // image.
  const float strength = flashTime > 0 ? float(flashLeft / flashTime) : 0.0f;
  flashImage->color = Vec4(Vec3(flashColor), flashColor.w * strength);
  flashImage->Set_Enabled(strength > 0);
}

}  // namespace sortie
