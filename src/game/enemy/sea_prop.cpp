/*
 * Switches the scene's marked sea objects on or off, so that just the variant chosen by the
 * quality index is active.
 */
#include "game/enemy/sea_prop.h"

#include "platform/object/game_object.h"
#include "platform/scene/scene.h"

namespace sortie {

void Sea_Prop_CS::Apply_Sea_Quality(Scene& scene, int seaQualityIndex) {
  for (Sea_Prop_CS* prop : scene.Find_Objects_Of_Type<Sea_Prop_CS>(true))
    prop->gameObject().Set_Active(Shows(prop->isHighQuality, seaQualityIndex));
}

}  // namespace sortie
