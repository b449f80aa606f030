#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/system/screen.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"

namespace sortie {

float Canvas::Scale() const {
  const Vec2 screen{float(Screen::Width()), float(Screen::Height())};
  float scale = scaleFactor;
  if (scaleMode == Canvas_Scale_Mode::Scale_With_Screen_Size && referenceResolution.x > 0 &&
      referenceResolution.y > 0) {
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    scale = std::exp2(logWidth + (logHeight - logWidth) * match);
  }
  // A zero or negative factor would fold the interface onto a point.
  return scale > 1e-4f ? scale : 1e-4f;
}

Vec2 Canvas::Size() const { return Vec2(float(Screen::Width()), float(Screen::Height())) / Scale(); }

bool Canvas::Is_Root() const {
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    if (t->gameObject().Get_Component<Canvas>()) return false;
  return true;
}

void Canvas::Awake() {
  // Placed at once, so widgets created under it start at sensible pixels.
  if (Is_Root()) UI_Layout::Place_Canvas(*this);
  UI_System::Install();
}

}  // namespace sortie
