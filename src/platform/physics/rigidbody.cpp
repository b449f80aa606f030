/*
 * Ties a body's lifetime to the physics world: enabling registers it, disabling or destruction
 * takes it out, and a placement set here is held as pending values.
 */
#include "platform/physics/rigidbody.h"

#include "platform/object/game_object.h"
#include "platform/physics/physics_world.h"

namespace sortie {

// The slot, epoch and pending placement keep their defaults, so a copy starts unregistered and
// without a waiting move, even when its source has both.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      mass(other.mass),
      velocity(other.velocity),
      angularVelocity(other.angularVelocity),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      drag(other.drag),
      angularDrag(other.angularDrag) {}

Rigidbody::~Rigidbody() {
  if (physicsSlot >= 0) Physics_World::Get().Unregister(*this);
}

Vec3 Rigidbody::Position() const { return hasPendingPosition ? pendingPosition : transform().Position(); }
Quat Rigidbody::Rotation() const { return hasPendingRotation ? pendingRotation : transform().Rotation(); }
void Rigidbody::Set_Position(Vec3 p) {
  pendingPosition = p;
  hasPendingPosition = true;
}
void Rigidbody::Set_Rotation(Quat q) {
  pendingRotation = glm::normalize(q);
  hasPendingRotation = true;
}

void Rigidbody::On_Enable() { Physics_World::Get().Register(*this); }
void Rigidbody::On_Disable() { Physics_World::Get().Unregister(*this); }

}  // namespace sortie
