#pragma once
// Effects over the finished 3D picture. The game drives the vignette's
// intensity (the boost darkens the edges of the screen).
#include "platform/math/types.h"
#include "platform/object/component.h"

namespace sortie {

struct Vignette {
  float intensity = 0;     // 0 none .. 1 the corners fully darkened
  float smoothness = 0.4f; // width of the fade from the clear centre
  Vec3 colour{0, 0, 0};
};

class Post_Processing_Volume : public Behaviour {
 public:
  Vignette vignette;

  // The volume in force: the one on the main camera's object or
  // nearest above it (the camera rig), else the first enabled.
  static Post_Processing_Volume* Current();

 protected:
  void On_Enable() override;
  void On_Disable() override;
};

}  // namespace sortie
