#pragma once
// Draws a shared mesh at its object's placement with a simple material.
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/render/mesh.h"

namespace sortie {

enum class Shading {
  Flat,    // one normal per triangle: the faceted low-poly look
  Smooth,  // normals blended across shared vertices
};

struct Material {
  Vec4 colour{1, 1, 1, 1};  // multiplies the vertex colours; alpha is used when transparent
  Shading shading = Shading::Flat;
  Vec3 emission{0, 0, 0};   // light of its own, added after lighting (nozzles, tracers)
  bool transparent = false; // drawn after the opaque scene, blended by alpha, far to near
};

class Mesh_Renderer : public Behaviour {
 public:
  Mesh_Handle mesh;
  Material material;

 protected:
  void On_Enable() override;
  void On_Disable() override;
};

}  // namespace sortie
