#pragma once
// Scripted flight for the showcase scenes, where no flight control flies the
// aircraft: a level circle, banked as a real turn at that speed and radius
// would be.
#include "platform/math/types.h"
#include "platform/object/component.h"

namespace sortie {

class Circle_Flight_CS final : public Behaviour {
 public:
  Vec3 centre{0, 150, 0};
  float radius = 500;
  float speed = 60;          // metres a second
  float headingDegrees = 0;  // where on the circle it is
  bool turnRight = true;

  // Puts the object where the circle has got to (also before the first frame).
  void Place();

 protected:
  void Update() override;
};

}  // namespace sortie
