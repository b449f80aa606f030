#pragma once
// Moving one shape along a straight displacement against another that stands
// still (callers pass relative motion): the first time they touch, with the
// contact point on the target and the normal pointing from the target toward
// the moving shape.
//
// `skin` is the gap at which a moving body counts as touching and stops: a
// body stopped at a surface rests a hair away from it, so its next step
// starts outside and is swept again instead of being taken for a body that
// started inside.
#include "platform/physics/world_shape.h"

namespace sortie {

enum class Sweep_Kind : uint8_t {
  Miss,
  Overlap,  // the shapes already intersect at the start
  Touch,    // within the skin at the start, not moving closer
  Hit,      // touching at t; moving closer then (t may be 0)
};

struct Sweep_Result {
  Sweep_Kind kind = Sweep_Kind::Miss;
  float t = 1.0f;  // fraction of the displacement
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  bool Touching() const { return kind != Sweep_Kind::Miss; }
};

struct Sweep_Options {
  float skin = 0.0f;
  bool frontFacesOnly = false;  // mesh triangles struck from behind are ignored (casts)
};

// A sphere (a point with a radius) against a shape.
Sweep_Result Sweep_Sphere(const World_Shape& target, Vec3 center, float radius, Vec3 displacement,
                          const Sweep_Options& options);
// Any two shapes. Of two triangle meshes, the moving one counts as its hull.
Sweep_Result Sweep_Shapes(const World_Shape& moving, Vec3 displacement, const World_Shape& target,
                          const Sweep_Options& options);

}  // namespace sortie
