#pragma once
// Marks an object of the sea in one of its two quality variants: the
// high-quality sea (its detailed surface, buoys, foam on the rocks) or the
// simple one. The options switch between the variants with
// Apply_Sea_Quality; the mark itself does nothing.
#include "platform/object/component.h"

namespace sortie {

class Scene;

class Sea_Prop_CS : public Behaviour {
 public:
  bool isHighQuality = false;

  // Sea quality 0 is the high-quality sea, any other step the simple one.
  static bool Shows(bool isHighQuality, int seaQualityIndex) { return isHighQuality == (seaQualityIndex == 0); }

  // Makes every marked object of the scene, active or not, active exactly
  // when `seaQualityIndex` selects its variant.
  static void Apply_Sea_Quality(Scene& scene, int seaQualityIndex);
};

}  // namespace sortie
