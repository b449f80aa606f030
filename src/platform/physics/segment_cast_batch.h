#pragma once
// Many short casts of one radius against one layer mask, all within a known
// region: what a particle system's update sweeps its particles with. The
// colliders whose broadphase boxes meet the region are looked up once, with
// their shapes, and each cast then gives exactly what Physics::Segment_Cast
// gives for the same segment: the same collider, point, normal and distance.
// A batch holds while nothing moves, so it lasts one system's update.
#include <cstdint>
#include <vector>

#include "platform/physics/aabb.h"
#include "platform/physics/physics.h"
#include "platform/physics/world_shape.h"

namespace sortie {

class Segment_Cast_Batch {
 public:
  // Past this many colliders in the region, casts go through the world's
  // trees one by one (a wide region over busy scenery).
  static constexpr int kMax_Candidates = 32;

  // Looks up the colliders for casts whose segments (grown by `radius`) lie
  // inside `region`.
  void Begin(const Aabb& region, float radius, int32_t layerMask, Query_Triggers triggers);
  // Nearest hit from `from` to `to`; `to` and `from` must lie in the region.
  bool Cast(Vec3 from, Vec3 to, Raycast_Hit& hit) const;
  // The colliders in the region, or -1 when there were too many to keep.
  int Candidate_Count() const { return overflow ? -1 : int(candidates.size()); }

 private:
  friend class Physics_World;
  struct Candidate {
    Collider* collider;
    uint32_t serial;  // ties between equal distances go to the earlier registered
    Aabb box;         // its broadphase box grown by the radius
    World_Shape shape;
  };
  std::vector<Candidate> candidates;
  float radius = 0;
  int32_t layerMask = 0;
  Query_Triggers triggers = Query_Triggers::Ignore;
  bool overflow = false;
};

}  // namespace sortie
