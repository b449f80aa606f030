/*
 * Hits are filed by collider through a map from handle key to group index, and groups are reused
 * across updates, with `used` marking how many are current, so a steady stream of hits reuses
 * event storage instead of allocating afresh.
 */
#include "platform/particles/particle_collision_report.h"

#include "platform/object/game_object.h"
#include "platform/physics/collider.h"

namespace sortie {

namespace {
// The generation in the high half keeps two handles with the same index apart: index 5 of
// generation 2 gives 0x0000000200000005.
uint64_t Key_Of(Object_Handle h) { return (uint64_t(h.generation) << 32) | h.index; }
}  // namespace

void Particle_Collision_Report::Clear() {
  for (size_t g = 0; g < used; ++g) groups[g].events.clear();
  used = 0;
  groupOfCollider.clear();
  delivering = nullptr;
}

void Particle_Collision_Report::Add(Collider& collider, Game_Object& colliderObject, Vec3 point, Vec3 normal,
                                    Vec3 velocity) {
  const Object_Handle handle = collider.Handle();
  auto [it, added] = groupOfCollider.try_emplace(Key_Of(handle), used);
  // try_emplace has stored `used` as the new index, so the group opened here must be the one at
  // that position.
  if (added) {
    if (used == groups.size()) groups.emplace_back();
    Group& g = groups[used++];
    g.collider = handle;
    g.object = Ref<Game_Object>(colliderObject);
  }
  groups[it->second].events.push_back(Particle_Collision_Event{point, normal, velocity, Ref<Collider>(collider)});
}

int Particle_Collision_Report::Events_For(const Game_Object& other,
                                          std::vector<Particle_Collision_Event>& out) const {
  out.clear();
  if (delivering && delivering->object == &other) {
    out = delivering->events;
  } else {
    for (size_t g = 0; g < used; ++g)
      if (groups[g].object == &other) out.insert(out.end(), groups[g].events.begin(), groups[g].events.end());
  }
  return int(out.size());
}

}  // namespace sortie
