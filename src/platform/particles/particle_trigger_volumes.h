#pragma once
// The trigger colliders of one system for one update, and the tests of a
// particle's path against them. A particle counts as entering a trigger when
// it is inside at the end of the update and was not at the start, and also
// when its path went right through within the update: a fast shell crossing
// the near-miss sphere between two frames has still passed the camera.
#include <cstdint>
#include <vector>

#include "platform/math/types.h"
#include "platform/particles/particle_settings.h"
#include "platform/physics/world_shape.h"

namespace sortie {

class Collider;

class Particle_Trigger_Volumes {
 public:
  // Takes the listed colliders that exist and are enabled on active objects.
  void Gather(const Particle_Trigger_Settings& settings);
  bool Empty() const { return volumes.empty(); }
  void Clear() { volumes.clear(); }
  // Bit j set: inside trigger collider j (j = index in the settings' list).
  uint32_t Inside(Vec3 point) const;
  // Bit j set: the segment touches trigger collider j somewhere along it.
  uint32_t Touched_Along(Vec3 from, Vec3 to) const;

 private:
  struct Volume {
    World_Shape shape;  // where the collider is for this update
    Aabb bounds;
    Aabb near;  // the bounds a hair wider: the cheap first test of Inside
    uint32_t bit;
  };
  std::vector<Volume> volumes;
};

}  // namespace sortie
