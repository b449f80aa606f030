#pragma once
// A rigid body moves its object: every physics step it applies gravity and
// drag, moves by its velocity and turns by its angular velocity (radians per
// second, about world axes), stopping at and bouncing off the colliders it
// meets. A kinematic body is moved by its transform instead, yet still
// reports the contacts of its colliders. Bodies can be added and removed at
// run time; a removed or disabled body stops at once.
#include <cstdint>

#include "platform/object/component.h"
#include "platform/math/types.h"

namespace sortie {

class Rigidbody final : public Behaviour {
 public:
  float mass = 1.0f;
  Vec3 velocity{0};
  Vec3 angularVelocity{0};
  bool useGravity = true;
  bool isKinematic = false;
  // Fraction of speed lost per second (roughly; applied as 1 / (1 + drag * dt)).
  float drag = 0.0f;
  float angularDrag = 0.05f;

  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  // The body's own placement. Set, it waits for the next physics step to
  // reach the object: until then the object (its Forward(), say) still shows
  // the old placement, while these read back the new one.
  Vec3 Position() const;
  Quat Rotation() const;
  void Set_Position(Vec3 p);
  void Set_Rotation(Quat q);

  void On_Enable() override;
  void On_Disable() override;

 private:
  friend class Physics_World;
  int physicsSlot = -1;
  uint32_t physicsEpoch = 0;
  bool hasPendingPosition = false, hasPendingRotation = false;
  Vec3 pendingPosition{0};
  Quat pendingRotation{1, 0, 0, 0};
};

}  // namespace sortie
