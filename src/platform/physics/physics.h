#pragma once
// Scene queries and contact reports of the physics world. Layer masks are
// int32 bits: bit n set means layer n can be hit (-1: every layer; -7169:
// every layer but 10, 11 and 12).
//
// Queries see every enabled collider on an active object where its object is
// at the moment of the query. They ignore colliders the cast starts inside
// of (so a line of sight from inside the aircraft's own collider is not
// stopped by it) and mesh triangles met from behind. Distances are measured
// from the start of the cast; the normal points out of the struck collider.
//
//   Linecast, Raycast          nearest hit of a segment, triggers excluded
//   Sphere_Cast                nearest hit of a sphere moved along a segment
//   Segment_Cast               the same with a choice about triggers (the
//                              particle systems sweep with the same cast
//                              through a Segment_Cast_Batch)
//   Segment_Cast_All           the nearest hit on every collider the segment
//                              meets, nearest first
//   Overlap_Sphere             the colliders a ball touches, in registration order
//   Collider::Contains_Point   whether a point lies inside one collider (the
//                              particles' trigger volumes)
//
// Colliders are found through a broadphase kept up to date at every physics
// step and once a frame before the first query; one moved very far between
// two queries of the same frame is found from the next frame on, or at once
// after Sync_Transforms.
//
// Contact reports go to the behaviours on both sides that implement the
// receivers below and are enabled: on the collider's own object and, when it
// belongs to a rigid body on another object, on the body's object too.
#include <cstdint>
#include <vector>

#include "platform/math/types.h"

namespace sortie {

class Collider;
class Game_Object;
class Rigidbody;

struct Raycast_Hit {
  Collider* collider = nullptr;
  Game_Object* gameObject = nullptr;           // the collider's object
  Game_Object* rigidbodyObject = nullptr;      // the attached rigid body's object, if any
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
};

struct Contact_Point {
  Vec3 point{0};
  Vec3 normal{0};  // out of the other collider, toward the receiving side
};

// What a behaviour receives on a new touching pair. `collider` is the other
// side's collider, `rigidbody` its body (null if none) and `gameObject` the
// body's object when there is a body, else the collider's own object.
// `contacts` has at least one point, the first one first.
// `relativeVelocity` is the receiving side's velocity minus the other's.
struct Collision {
  Collider* collider = nullptr;
  Game_Object* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vec3 relativeVelocity{0};
  std::vector<Contact_Point> contacts;
};

// Behaviours that want contact reports implement these.
class Collision_Receiver {
 public:
  virtual ~Collision_Receiver() = default;
  virtual void On_Collision_Enter(const Collision& collision) = 0;
};
class Trigger_Receiver {
 public:
  virtual ~Trigger_Receiver() = default;
  // Once when a collider first overlaps a trigger: the trigger's side gets the
  // entering collider, the entering side gets the trigger.
  virtual void On_Trigger_Enter(Collider& other) = 0;
};

enum class Query_Triggers { Ignore, Collide };

class Physics {
 public:
  static constexpr int32_t kAll_Layers = -1;
  // Nearest hit on the segment from `from` to `to`, triggers excluded.
  static bool Linecast(Vec3 from, Vec3 to, Raycast_Hit& hit, int32_t layerMask = kAll_Layers);
  static bool Linecast(Vec3 from, Vec3 to, int32_t layerMask = kAll_Layers);
  // `direction` need not be of unit length; a zero direction hits nothing.
  static bool Raycast(Vec3 origin, Vec3 direction, Raycast_Hit& hit, float maxDistance,
                      int32_t layerMask = kAll_Layers);
  // Nearest hit of a sphere of `radius` moved along the segment.
  static bool Sphere_Cast(Vec3 from, Vec3 to, float radius, Raycast_Hit& hit, int32_t layerMask = kAll_Layers);
  // Nearest hit of a sphere of `radius` (0 for a point) moved from `from` to `to`.
  static bool Segment_Cast(Vec3 from, Vec3 to, float radius, int32_t layerMask, Query_Triggers triggers,
                           Raycast_Hit& hit);
  // One hit per collider met, nearest first (ties in registration order).
  static void Segment_Cast_All(Vec3 from, Vec3 to, float radius, int32_t layerMask, Query_Triggers triggers,
                               std::vector<Raycast_Hit>& hits);
  static std::vector<Collider*> Overlap_Sphere(Vec3 center, float radius, int32_t layerMask = kAll_Layers,
                                               Query_Triggers triggers = Query_Triggers::Ignore);
  static void Sync_Transforms();

  static Vec3 Gravity();
  static void Set_Gravity(Vec3 g);
  // Layer collision matrix: whether bodies on layers a and b touch (default: all do).
  static void Ignore_Layer_Collision(int a, int b, bool ignore = true);
  static bool Get_Ignore_Layer_Collision(int a, int b);
  // The matrix as it stands becomes the one every scene starts with: the
  // game sets its pairs once at start-up and keeps them, and physics puts
  // them back as each scene loads, so a pair a scene changes stays changed
  // only until the next load. An engine reset forgets it (every pair touches).
  static void Keep_Layer_Collision_Matrix();
};

}  // namespace sortie
