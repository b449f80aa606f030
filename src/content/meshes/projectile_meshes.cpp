/*
 * Builds the tracer's spindle once, from three four-cornered rings, widest at z = 0.3 so the tail
 * tapers longer than the tip, and then shares that handle.
 */
#include "content/meshes/projectile_meshes.h"

#include "platform/render/mesh_builder.h"

namespace sortie::content {

const Mesh_Handle& Tracer_Mesh() {
  static const Mesh_Handle mesh = [] {
    Mesh_Builder b("Tracer");
    const Vec4 colour{1.0f, 0.85f, 0.45f, 1};
    b.Loft({Ellipse_Ring(Vec3(0, 0, -0.9f), 0.02f, 0.02f, 4), Ellipse_Ring(Vec3(0, 0, 0.3f), 0.09f, 0.09f, 4),
            Ellipse_Ring(Vec3(0, 0, 0.8f), 0.02f, 0.02f, 4)},
           [&](int, int, Vec3, Vec3) { return colour; });
    return b.Build();
  }();
  return mesh;
}

}  // namespace sortie::content
