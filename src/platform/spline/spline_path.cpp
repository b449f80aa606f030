/*
 * Samples a local curve and carries each result through the object's current transform.
 */
#include "platform/spline/spline_path.h"

#include <utility>

#include "platform/object/game_object.h"

namespace sortie {

void Spline_Path::Set_Points(std::vector<Vec3> localPoints, bool closed) {
  curve.Set(std::move(localPoints), closed);
}

Spline_Sample Spline_Path::Evaluate(float distance) const {
  const Spline_Sample local = curve.Evaluate(distance);
  const Transform& t = transform();
  Vec3 tangent = t.Transform_Vector(local.tangent);
  const float length = glm::length(tangent);
  // Scaling can change the tangent's length, so it is normalised again; one collapsed to almost
  // nothing gives way to the object's forward direction.
  tangent = length > 1e-9f ? tangent / length : t.Forward();
  return {t.Transform_Point(local.position), tangent};
}

}  // namespace sortie
