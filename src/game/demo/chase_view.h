#pragma once
// A plain chase camera for the showcase scenes: behind and above its target,
// the horizon leaning a little with the target's bank.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

class Game_Object;

class Chase_View_CS final : public Behaviour {
 public:
  Ref<Game_Object> target;
  float distance = 16;
  float height = 4.5f;
  float lookAhead = 30;
  float rollShare = 0.25f;  // how much of the target's bank the view takes

 protected:
  void Late_Update() override;
};

}  // namespace sortie
