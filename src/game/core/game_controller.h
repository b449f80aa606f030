#pragma once
// The one controller of every scene: frame-rate settings, the pause event
// every moving component listens to, the retry reload, and the scene-wide
// settings other components read (sea level, fighters' floor, the on-screen
// stick). Escape is no quit key: it closes the window on top, or opens the
// options (see UI_Navigation); the game ends from the options' Quit.
#include "game/core/instance_slot.h"
#include "game/core/multicast_event.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/ui/pointer_trigger.h"

namespace sortie {

class Game_Controller_CS : public Behaviour {
 public:
  // Called with isPaused: true when pausing, false when resuming.
  using Bool_Event = Multicast_Event<bool>;

  float Sea_Level = -50;
  float Fighter_Minimum_Altitude = 70;
  Ref<On_Screen_Joystick> Joystick;

  // The controller of the current scene; empty once its scene is gone.
  static inline Instance_Slot<Game_Controller_CS> Instance;
  // Static, so it outlives a scene change: subscribers add their handler when
  // enabled and remove it when disabled, which keeps only live ones in it.
  static inline Bool_Event Pause_Event{"Pause_Event"};

  // Pausing is the time scale (0 or 1) plus each subscriber's own flag; the
  // controller keeps no flag of its own.
  void Pause(bool isPaused);
  // Retry: gives the sortie's cost back, unpauses and loads this scene afresh.
  void Reload_Scene();

  // Empties the pause event's list (tests).
  static void Reset_Statics();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace sortie
