#include "platform/particles/particle_shape.h"

#include <algorithm>
#include <cmath>

namespace sortie {

namespace {

// A point of the unit disc tilts the direction away from +z in proportion to
// its distance from the centre, so the rim of the disc sprays at the full cone
// angle and the cone stays a cone whatever its radius.
Shape_Sample Sample_Cone(const Particle_Shape_Settings& shape, Random_Generator& random) {
  const Vec2 disc = random.Inside_Unit_Circle();
  const float r = glm::length(disc);
  const float tilt = std::clamp(shape.angle, 0.0f, 90.0f) * kDeg_To_Rad * r;
  const Vec2 toward = r > 1e-6f ? disc / r : Vec2(1, 0);
  Shape_Sample s;
  s.position = Vec3(disc * std::max(0.0f, shape.radius), 0.0f);
  s.direction = Vec3(toward * std::sin(tilt), std::cos(tilt));
  return s;
}

Shape_Sample Sample_Sphere(const Particle_Shape_Settings& shape, Random_Generator& random) {
  const Vec3 unit = shape.emitFromShell ? random.On_Unit_Sphere() : random.Inside_Unit_Sphere();
  const float length = glm::length(unit);
  Shape_Sample s;
  s.position = unit * std::max(0.0f, shape.radius);
  s.direction = length > 1e-6f ? unit / length : random.On_Unit_Sphere();
  return s;
}

}  // namespace

Shape_Sample Sample_Shape(const Particle_Shape_Settings& shape, Random_Generator& random) {
  switch (shape.kind) {
    case Particle_Shape_Kind::Sphere: return Sample_Sphere(shape, random);
    case Particle_Shape_Kind::Cone: break;
  }
  return Sample_Cone(shape, random);
}

}  // namespace sortie
