#include "platform/particles/particle_trigger_volumes.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/sweep.h"

namespace sortie {

void Particle_Trigger_Volumes::Gather(const Particle_Trigger_Settings& settings) {
  volumes.clear();
  const size_t n = std::min(settings.colliders.size(), size_t(Particle_Trigger_Settings::kMax_Colliders));
  for (size_t j = 0; j < n; ++j) {
    Collider* c = settings.colliders[j].Get();
    if (c && c->Is_Active_And_Enabled()) volumes.push_back(Volume{c, 1u << j});
  }
}

uint32_t Particle_Trigger_Volumes::Inside(Vec3 point) const {
  uint32_t bits = 0;
  for (const Volume& v : volumes)
    if (v.collider->Contains_Point(point)) bits |= v.bit;
  return bits;
}

uint32_t Particle_Trigger_Volumes::Touched_Along(Vec3 from, Vec3 to) const {
  uint32_t bits = 0;
  for (const Volume& v : volumes) {
    const World_Shape shape = v.collider->Current_Shape();
    if (!Bounds_Of(shape).Overlaps(Aabb::Of_Points(from, to))) continue;
    if (Sweep_Sphere(shape, from, 0.0f, to - from, Sweep_Options{}).Touching()) bits |= v.bit;
  }
  return bits;
}

}  // namespace sortie
