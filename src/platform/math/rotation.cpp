#include "platform/math/rotation.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace sortie {
namespace {
float Wrap_360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Quat Angle_Axis(float degrees, Vec3 axis) {
  const float len = glm::length(axis);
  if (len < 1e-12f) return Identity_Rotation();
  return glm::angleAxis(degrees * kDeg_To_Rad, axis / len);
}

Quat Euler(Vec3 d) {
  return Angle_Axis(d.y, {0, 1, 0}) * Angle_Axis(d.x, {1, 0, 0}) * Angle_Axis(d.z, {0, 0, 1});
}

Vec3 Euler_Angles(const Quat& q) {
  // glm matrices are column-major: R[col][row]; the rule reads R(row, col).
  const Mat3 m = glm::mat3_cast(glm::normalize(q));
  auto R = [&](int row, int col) { return m[col][row]; };
  const float sx = glm::clamp(-R(1, 2), -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y, z;
  if (std::fabs(std::cos(x)) > 1e-6f) {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {
    z = 0.0f;
    y = std::atan2(-R(2, 0), R(0, 0));
  }
  return {Wrap_360(x * kRad_To_Deg), Wrap_360(y * kRad_To_Deg), Wrap_360(z * kRad_To_Deg)};
}

Quat Look_Rotation(Vec3 forward, Vec3 up) {
  const float flen = glm::length(forward);
  if (flen < 1e-12f) return Identity_Rotation();
  const Vec3 z = forward / flen;
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // Forward along the hint: any axis perpendicular to forward will do.
    const Vec3 other = std::fabs(z.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
    x = glm::cross(other, z);
  }
  x = glm::normalize(x);
  const Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(Mat3(x, y, z)));
}

Quat From_To_Rotation(Vec3 from, Vec3 to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-12f || lt < 1e-12f) return Identity_Rotation();
  return glm::rotation(from / lf, to / lt);
}

}  // namespace sortie
