#pragma once
// The light and air of a scene: the sun, the ambient light, the sky gradient
// and the distance fog. Each scene authors one of each; without them the
// renderer uses the defaults below (a clear midday over the sea).
#include "platform/math/types.h"
#include "platform/object/component.h"

namespace sortie {

// The sun. It shines along its object's forward axis.
class Directional_Light : public Behaviour {
 public:
  Vec3 colour{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;

  // The first enabled light, or null.
  static Directional_Light* Main();

 protected:
  void On_Enable() override;
  void On_Disable() override;
};

struct Environment_Values {
  // Ambient light from above and from below, blended by a surface's facing.
  Vec3 ambientSky{0.42f, 0.50f, 0.62f};
  Vec3 ambientGround{0.22f, 0.26f, 0.30f};
  // Sky gradient from the horizon up to the top of the sky.
  Vec3 skyZenith{0.16f, 0.36f, 0.72f};
  Vec3 skyHorizon{0.68f, 0.80f, 0.90f};
  // Distance fog: factor = 1 - exp(-(density * distance)^2). Matching the
  // fog colour to the horizon lets far islands melt into the sky.
  Vec3 fogColour{0.68f, 0.80f, 0.90f};
  float fogDensity = 0.00045f;
  float sunGlow = 1.0f;  // strength of the halo around the sun in the sky
};

// The scene's environment settings; the first enabled one is used.
class Render_Environment : public Behaviour {
 public:
  Environment_Values values;

  // The settings in force: the first enabled environment's, else the defaults.
  static const Environment_Values& Current();

 protected:
  void On_Enable() override;
  void On_Disable() override;
};

}  // namespace sortie
