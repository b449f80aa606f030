#include "platform/physics/collider.h"

#include "platform/object/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sweep.h"

namespace sortie {

Collider::~Collider() {
  // A collider removed without On_Disable (a scene torn down at exit) must
  // not leave a dangling entry behind.
  if (physicsSlot >= 0) Physics_World::Get().Unregister(*this);
}

void Collider::On_Enable() { Physics_World::Get().Register(*this); }
void Collider::On_Disable() { Physics_World::Get().Unregister(*this); }

Rigidbody* Collider::Attached_Rigidbody() const { return Physics_World::Find_Body(*this); }

int Collider::Layer() const { return gameObject().layer; }

World_Shape Collider::Current_Shape() const {
  const Transform& t = transform();
  return Shape_At(t.Position(), t.Rotation(), t.Lossy_Scale());
}

bool Collider::Contains_Point(Vec3 point) const {
  const World_Shape shape = Current_Shape();
  if (!shape.Is_Convex()) return false;
  return Sweep_Sphere(shape, point, 0.0f, Vec3(0), {}).kind == Sweep_Kind::Overlap;
}

}  // namespace sortie
