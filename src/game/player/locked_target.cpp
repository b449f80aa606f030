// The lock choice of the novice-mode aim assist.
#include "game/hud/radar_control.h"
#include "game/player/flying_control.h"
#include "game/player/target_search.h"

namespace sortie {

// Close and narrow: the assist steers the whole aircraft onto what it locks.
constexpr Target_Cone kLock_Cone{.halfAngle = 10, .maxAhead = 300};

Ref<Transform> Player_Flying_Control_CS::Get_Locked_Target() const {
  if (!Radar_Control_CS::Instance || !thisTransform) return nullptr;
  return Search_Target(*thisTransform, *Radar_Control_CS::Instance, kLock_Cone);
}

}  // namespace sortie
