/*
 * Turns a mesh collider's shared triangle mesh into the World_Shape that casts and the physics
 * step test, using a cached scaled copy unless the object is at unit scale.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/log/log.h"
#include "platform/object/game_object.h"

namespace sortie {

void Mesh_Collider::On_Enable() {
  if (!mesh) Log::Error("Mesh collider on '" + gameObject().name + "' has no mesh; nothing can touch it.");
  Collider::On_Enable();
}

const Collision_Mesh* Mesh_Collider::Scaled_Mesh(Vec3 scale) const {
  if (!mesh) return nullptr;
  if (glm::all(glm::lessThan(glm::abs(scale - Vec3(1)), Vec3(1e-6f)))) return mesh.get();
  // Rebuilding can free the previous copy, so a mesh pointer in a shape kept from before may
  // dangle.
  if (scaledFrom != mesh.get() || scaledBy != scale) {
    scaledMesh = std::make_shared<const Collision_Mesh>(mesh->Scaled(scale));
    scaledFrom = mesh.get();
    scaledBy = scale;
  }
  return scaledMesh.get();
}

World_Shape Mesh_Collider::Shape_At(Vec3 position, Quat rotation, Vec3 scale) const {
  World_Shape s;
  s.kind = convex ? Shape_Kind::Hull : Shape_Kind::Mesh;
  s.center = position;
  s.axes = glm::mat3_cast(rotation);
  s.mesh = Scaled_Mesh(scale);
  return s;
}

}  // namespace sortie
