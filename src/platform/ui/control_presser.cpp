#include "platform/ui/control_presser.h"

#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/shown_interface.h"
#include "platform/ui/toggle.h"

namespace sortie {
namespace {

constexpr int kNo_Source = Control_Presser::kNo_Source;

// One control down or up, and the pressed look of the other selectables on
// its object (a button drawn with the control lights with it).
void Work(Pointer_Trigger& trigger, int source, bool down) {
  if (source == kNo_Source) {
    if (down) {
      trigger.Pointer_Down();
    } else {
      trigger.Pointer_Up();
    }
  } else if (down) {
    trigger.Press(source);
  } else {
    trigger.Release(source);
  }
  const Pointer_Event e{source, Vec2(0), Vec2(0)};
  for (Selectable* s : trigger.gameObject().Get_Components<Selectable>()) {
    if (s == &trigger) continue;
    if (down) {
      s->On_Pointer_Down(e);
    } else {
      s->On_Pointer_Up(e);
    }
  }
}

bool Work_By_Name(const std::string& name, int source, bool down) {
  bool found = false;
  for (Pointer_Trigger* trigger : Scene_Manager::Active().Find_Objects_Of_Type<Pointer_Trigger>()) {
    if (trigger->controlName != name) continue;
    found = true;
    // A script pressing "stick" puts a finger on it; the bindings move the
    // stick through Hold_Stick instead.
    if (auto* stick = trigger->gameObject().Get_Component<On_Screen_Joystick>(); stick && source == kNo_Source) {
      if (down) {
        stick->Set_Touched(true);
      } else {
        stick->Release();
      }
    }
    Work(*trigger, source, down);
  }
  return found;
}

void Work_Stick(On_Screen_Joystick& stick, bool touch, Vec2 value, int source) {
  const bool wasTouched = stick.Is_Touched();
  if (touch) {
    stick.Set_Value(value.x, value.y);
    stick.Set_Touched(true);
  } else {
    stick.Release();
  }
  // A source is counted as a holder, so saying it again changes nothing;
  // without one there is nobody to count, so only a change of touch says it.
  if (source == kNo_Source && wasTouched == stick.Is_Touched()) return;
  for (Pointer_Trigger* trigger : stick.gameObject().Get_Components<Pointer_Trigger>()) Work(*trigger, source, touch);
}

}  // namespace

bool Control_Presser::Press(const std::string& controlName, int source) { return Work_By_Name(controlName, source, true); }
bool Control_Presser::Release(const std::string& controlName, int source) {
  return Work_By_Name(controlName, source, false);
}

void Control_Presser::Hold_Stick(On_Screen_Joystick& stick, Vec2 value, int source) {
  Work_Stick(stick, true, value, source);
}
void Control_Presser::Let_Go_Stick(On_Screen_Joystick& stick, int source) { Work_Stick(stick, false, Vec2(0), source); }

bool Control_Presser::Click(const std::string& objectName) {
  const Shown_Interface shown = Read_Shown_Interface();
  for (Button* button : shown.buttons) {
    if (button->gameObject().name != objectName) continue;
    button->Click();
    return true;
  }
  for (Toggle* toggle : shown.toggles) {
    if (toggle->gameObject().name != objectName) continue;
    toggle->On_Pointer_Click(Pointer_Event{});
    return true;
  }
  return false;
}

}  // namespace sortie
