#pragma once
// The collisions of one system's particles in one update, grouped by struck
// collider in the order each collider was first struck. The system hands each
// group to its receivers as one report; the events stay readable until the
// system's next update.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/object/ref.h"
#include "platform/particles/particle_events.h"

namespace sortie {

class Collider;
class Game_Object;

class Particle_Collision_Report {
 public:
  void Clear();
  void Add(Collider& collider, Game_Object& colliderObject, Vec3 point, Vec3 normal, Vec3 velocity);
  size_t Collider_Count() const { return used; }

  // Calls `deliver(object)` once per struck collider whose object still
  // exists; while it runs, Events_For(object) gives that collider's events.
  template <class Deliver>
  void For_Each_Collider(Deliver deliver);

  // During a delivery, the events of the collider being reported when `other`
  // is its object; otherwise every event of this update on colliders of `other`.
  int Events_For(const Game_Object& other, std::vector<Particle_Collision_Event>& out) const;

 private:
  struct Group {
    Object_Handle collider;
    Ref<Game_Object> object;
    std::vector<Particle_Collision_Event> events;
  };

  std::vector<Group> groups;  // the first `used` hold this update's; the rest keep their storage
  size_t used = 0;
  std::unordered_map<uint64_t, size_t> groupOfCollider;
  const Group* delivering = nullptr;
};

template <class Deliver>
void Particle_Collision_Report::For_Each_Collider(Deliver deliver) {
  for (size_t g = 0; g < used; ++g) {
    Game_Object* object = groups[g].object.Get();
    if (!object) continue;
    delivering = &groups[g];
    deliver(*object);
  }
  delivering = nullptr;
}

}  // namespace sortie
