#pragma once
// A showcase gun round: flies straight and is gone after its time.
#include "platform/object/component.h"

namespace sortie {

class Tracer_CS final : public Behaviour {
 public:
  float speed = 420;  // metres a second
  float life = 1.2f;  // seconds

 protected:
  void Update() override;
};

}  // namespace sortie
