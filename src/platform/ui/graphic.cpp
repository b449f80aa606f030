#include "platform/ui/graphic.h"

#include "platform/object/game_object.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"

namespace sortie {

void Graphic::Awake() {
  transform().Make_Rect();
  UI_Layout::Place_Now(transform());
  UI_System::Install();
}

}  // namespace sortie

namespace sortie {

void Graphic::Set_State_Contrast(float amount) {
  stateContrast = amount > 0 ? (amount < 1 ? amount : 1.0f) : 0.0f;  // NaN reads as none
}

Vec4 Graphic::Draw_Colour() const {
  const Vec4 tinted = color * stateTint;
  if (stateContrast <= 0) return tinted;
  // Perceived brightness decides the direction, so a mid grey still moves.
  const float luminance = 0.299f * tinted.x + 0.587f * tinted.y + 0.114f * tinted.z;
  const Vec3 toward = luminance < 0.5f ? Vec3(1) : Vec3(0);
  const Vec3 rgb = glm::mix(Vec3(tinted), toward, stateContrast);
  return Vec4(rgb, glm::mix(tinted.w, 1.0f, stateContrast));
}

}  // namespace sortie
