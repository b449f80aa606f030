#pragma once
// The demo scene's one actor: circles slowly, reports each second of game
// time and every touch and release of the stick, so a headless run shows
// the loop, routines and input at work.
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/on_screen_joystick.h"

namespace sortie {

class Demo_Beacon_CS final : public Behaviour {
 public:
  Ref<On_Screen_Joystick> stick;

 protected:
  void Start() override;
  void Update() override;

 private:
  Routine Report_Every_Second();
  bool wasTouched = false;
};

}  // namespace sortie
