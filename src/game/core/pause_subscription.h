#pragma once
// Joining and leaving the controller's pause event: a component joins in
// On_Enable and leaves in On_Disable, so the static event only ever holds
// live handlers. `Method` is the component's own `Pause(bool)`, named from
// inside it, so it may stay private.
#include "game/core/game_controller.h"

namespace sortie {

template <auto Method, class Owner>
void Join_Pause_Event(Owner* owner) {
  Game_Controller_CS::Pause_Event.Add(Game_Controller_CS::Bool_Event::Handler::Bind<Method>(owner));
}

template <auto Method, class Owner>
void Leave_Pause_Event(Owner* owner) {
  Game_Controller_CS::Pause_Event.Remove(Game_Controller_CS::Bool_Event::Handler::Bind<Method>(owner));
}

}  // namespace sortie
