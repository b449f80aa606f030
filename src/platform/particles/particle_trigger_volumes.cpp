#include "platform/particles/particle_trigger_volumes.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/sweep.h"

namespace sortie {

namespace {
// The test of Collider::Contains_Point, on a shape already placed.
bool Contains(const World_Shape& shape, Vec3 point) {
  return shape.Is_Convex() && Sweep_Sphere(shape, point, 0.0f, Vec3(0), {}).kind == Sweep_Kind::Overlap;
}
}  // namespace

void Particle_Trigger_Volumes::Gather(const Particle_Trigger_Settings& settings) {
  volumes.clear();
  const size_t n = std::min(settings.colliders.size(), size_t(Particle_Trigger_Settings::kMax_Colliders));
  for (size_t j = 0; j < n; ++j) {
    Collider* c = settings.colliders[j].Get();
    if (!c || !c->Is_Active_And_Enabled()) continue;
    // Nothing moves while a system updates: each shape is placed once.
    Volume v{c->Current_Shape(), {}, {}, 1u << j};
    v.bounds = Bounds_Of(v.shape);
    // A point outside this box is outside the shape, rounding included.
    const Vec3 reach = glm::abs(v.bounds.min) + glm::abs(v.bounds.max);
    v.near = v.bounds.Expanded(1e-3f + 1e-5f * Max_Abs_Component(reach));
    volumes.push_back(v);
  }
}

uint32_t Particle_Trigger_Volumes::Inside(Vec3 point) const {
  uint32_t bits = 0;
  for (const Volume& v : volumes)
    if (v.near.Contains_Point(point) && Contains(v.shape, point)) bits |= v.bit;
  return bits;
}

uint32_t Particle_Trigger_Volumes::Touched_Along(Vec3 from, Vec3 to) const {
  uint32_t bits = 0;
  for (const Volume& v : volumes) {
    if (!v.bounds.Overlaps(Aabb::Of_Points(from, to))) continue;
    if (Sweep_Sphere(v.shape, from, 0.0f, to - from, Sweep_Options{}).Touching()) bits |= v.bit;
  }
  return bits;
}

}  // namespace sortie
