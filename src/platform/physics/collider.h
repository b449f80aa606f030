#pragma once
// The base of every collider component. An enabled collider on an active
// object takes part in the physics world: it is registered on enable and
// leaves on disable, so a disabled or destroyed collider is touched by
// nothing from that moment on. Its layer is its object's layer; its rigid
// body is the nearest enabled Rigidbody on its object or an ancestor.
#include <cstdint>

#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/physics/world_shape.h"

namespace sortie {

class Rigidbody;

class Collider : public Behaviour {
 public:
  Collider() = default;
  // A copy (Clone) is a new collider, not registered until it is enabled.
  Collider(const Collider& other)
      : Behaviour(other), isTrigger(other.isTrigger), friction(other.friction), bounciness(other.bounciness) {}
  ~Collider() override;

  bool isTrigger = false;
  // Surface response; the two sides of a contact are averaged.
  float friction = 0.6f;
  float bounciness = 0.0f;

  Rigidbody* Attached_Rigidbody() const;
  int Layer() const;
  // Where the collider is now (read from its object's placement).
  World_Shape Current_Shape() const;
  Aabb Bounds() const { return Bounds_Of(Current_Shape()); }
  // Whether a world point lies inside (or on) the collider. A mesh that is not
  // convex has no inside.
  bool Contains_Point(Vec3 point) const;

  // The shape with the collider's own offsets and sizes for an object placed
  // at (position, rotation) with the given world scale.
  virtual World_Shape Shape_At(Vec3 position, Quat rotation, Vec3 scale) const = 0;

  void On_Enable() override;
  void On_Disable() override;

 private:
  friend class Physics_World;
  int physicsSlot = -1;     // entry in the world while registered
  mutable Ref<Rigidbody> cachedBody;  // see Physics_World::Find_Body
  uint32_t physicsEpoch = 0;  // the world's epoch at registration (see Physics_World::Reset)
};

// Largest absolute component: a radius under non-uniform scale covers every axis.
inline float Max_Abs_Component(Vec3 v) { return glm::max(glm::abs(v.x), glm::max(glm::abs(v.y), glm::abs(v.z))); }

}  // namespace sortie
