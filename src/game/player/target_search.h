#pragma once
// The player's one target search, shared by the novice lock and the homing
// guns: the registered enemy nearest the nose inside a cone, with a clear line
// of sight; for a ship, its turret nearest the nose with a clear line. The two
// callers differ only in the cone and in how far ahead they look.
#include <limits>

#include "platform/object/ref.h"
#include "platform/object/transform.h"

namespace sortie {

class Radar_Control_CS;

struct Target_Cone {
  float halfAngle;  // degrees off the nose; an equal angle is still inside
  float maxAhead = std::numeric_limits<float>::infinity();  // metres along the nose
};

// Candidates come from the radar in its own order, and an equal angle wins,
// so among ties the later entry is taken. Anything behind the aircraft is
// passed over; abeam (exactly level with it) is not behind. A ship's turrets
// are searched without the cone; with none in sight the ship stays the target.
// None when nothing qualifies.
Ref<Transform> Search_Target(const Transform& aircraft, const Radar_Control_CS& radar, const Target_Cone& cone);

}  // namespace sortie
