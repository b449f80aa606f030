#pragma once
// The sea: an endless water plane at the height of its object. The simple
// variant is flat and cheap; the high-quality one has moving waves, a
// highlight of the sun and a fresnel blend of the sky. A scene authors both
// and the game shows one by activating its object.
#include "platform/math/types.h"
#include "platform/object/component.h"

namespace sortie {

enum class Sea_Quality { Simple, High };

class Sea_Surface : public Behaviour {
 public:
  Sea_Quality quality = Sea_Quality::Simple;
  Vec3 deepColour{0.03f, 0.17f, 0.30f};     // looking down into the water
  Vec3 shallowColour{0.10f, 0.36f, 0.46f};  // water lit from the side, the crests
  float waveHeight = 1.2f;   // metres from trough to crest of the largest wave
  float waveLength = 60;     // metres between crests of the largest wave
  float waveSpeed = 1;       // times the speed of real deep-water waves
  Vec2 windDirection{0.8f, 0.6f};

  float Sea_Level() const;

 protected:
  void On_Enable() override;
  void On_Disable() override;
};

}  // namespace sortie
