#pragma once
// Scene queries and contact reports of the physics world. Layer masks are
// int32 bits: bit n set means layer n can be hit (-1: every layer; -7169:
// every layer but 10, 11 and 12).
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
  Vec3 normal{0};
};

// What a behaviour receives on a new touching pair. `collider` is the other
// side's collider; `contacts` has at least one point, the first one first.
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
  virtual void On_Trigger_Enter(Collider& other) = 0;
};

class Physics {
 public:
  static constexpr int32_t kAll_Layers = -1;
  // Nearest hit on the segment from `from` to `to`, triggers excluded.
  static bool Linecast(Vec3 from, Vec3 to, Raycast_Hit& hit, int32_t layerMask = kAll_Layers);
  static bool Raycast(Vec3 origin, Vec3 direction, Raycast_Hit& hit, float maxDistance,
                      int32_t layerMask = kAll_Layers);
  // Nearest hit of a sphere of `radius` moved along the segment.
  static bool Sphere_Cast(Vec3 from, Vec3 to, float radius, Raycast_Hit& hit, int32_t layerMask = kAll_Layers);

  static Vec3 Gravity();
  static void Set_Gravity(Vec3 g);
  // Layer collision matrix: whether bodies on layers a and b touch (default: all do).
  static void Ignore_Layer_Collision(int a, int b, bool ignore = true);
  static bool Get_Ignore_Layer_Collision(int a, int b);
};

}  // namespace sortie
