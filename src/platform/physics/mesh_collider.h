#pragma once
// A triangle mesh collider. As authored it is static scenery (or carried by a
// kinematic body); made `convex` it is the hull of its vertices and can be
// carried by a moving body. A mesh that is not convex on a moving (not
// kinematic) body acts as its hull, with an error line. A kinematic body's
// mesh meets another mesh (the terrain) as its hull too: two triangle soups
// have no inside to keep apart.
#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/collision_mesh.h"

namespace sortie {

class Mesh_Collider final : public Collider {
 public:
  std::shared_ptr<const Collision_Mesh> mesh;
  bool convex = false;

  World_Shape Shape_At(Vec3 position, Quat rotation, Vec3 scale) const override;
  void On_Enable() override;

 private:
  friend class Physics_World;
  // The mesh at the object's scale, rebuilt when the scale or the mesh changes.
  const Collision_Mesh* Scaled_Mesh(Vec3 scale) const;
  mutable std::shared_ptr<const Collision_Mesh> scaledMesh;
  mutable const Collision_Mesh* scaledFrom = nullptr;
  mutable Vec3 scaledBy{1};
  bool reportedAsHull = false;
};

}  // namespace sortie
