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
