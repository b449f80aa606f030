#pragma once
// Distance between two convex cores (their radii not included), by the
// Gilbert-Johnson-Keerthi search over their support points.
#include "platform/physics/world_shape.h"

namespace sortie {

struct Gjk_Result {
  bool overlap = false;  // the cores intersect; distance and points are then meaningless
  float distance = 0;
  Vec3 onA{0};  // closest points of the two cores
  Vec3 onB{0};
};

Gjk_Result Gjk_Distance(const Convex_Core& a, const Convex_Core& b);

}  // namespace sortie
