#pragma once
// Islands: a sandy shore, green slopes and rocky tops, rising from below the
// sea (y = 0 is the waterline) so no gap shows at the water's edge. The same
// seed always gives the same island.
#include <cstdint>

#include "platform/render/mesh.h"

namespace sortie::content {

struct Island_Shape {
  uint32_t seed = 1;
  float radius = 220;  // metres to the shoreline, on average
  float height = 70;   // of the highest point above the sea
};

Mesh_Handle Build_Island_Mesh(const Island_Shape& shape);
// A few islands built once and shared; scenes place and scale them.
const Mesh_Handle& Island_Mesh(int variant);  // variant 0..2
inline constexpr int kIsland_Variants = 3;

}  // namespace sortie::content
