#pragma once
// Removes its object, children and all, after `lifeTime` seconds of game
// time: spent effects tidy themselves away, and stay while the game is paused.
// The lifetime counts from the object's creation.
#include "platform/object/component.h"
#include "platform/routine/routine.h"

namespace sortie {

class Delete_Timer_Base_CS : public Behaviour {
 public:
  float lifeTime = 1;

 protected:
  // The start step: starts the timer. Variants add their own part here.
  void Awake() override;

 private:
  Routine Timer();
};

}  // namespace sortie
