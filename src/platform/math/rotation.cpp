#include "platform/math/rotation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace sortie {
namespace {
float Wrap_360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r + 0.0f;  // -0 reads as 0 in traces
}

// Spherical blend without clamping t, along the short way.
Quat Slerp_Unclamped(const Quat& a, Quat b, float t) {
  float cosine = glm::dot(a, b);
  if (cosine < 0.0f) {
    b = -b;
    cosine = -cosine;
  }
  // Nearly equal rotations: the arc is a line, and sin(angle) would divide by ~0.
  if (cosine > 0.9995f) return glm::normalize(a + (b - a) * t);
  const float angle = std::acos(cosine);
  const float sine = std::sin(angle);
  return glm::normalize(a * (std::sin((1.0f - t) * angle) / sine) + b * (std::sin(t * angle) / sine));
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
  // Read in double from the normalised quaternion: next to pitch +-90 the float
  // matrix is too coarse to tell the two branches apart, and the readings jump.
  glm::dquat d(q.w, q.x, q.y, q.z);
  const double len = glm::length(d);
  if (len < 1e-30) return Vec3(0.0f);
  d /= len;
  // glm matrices are column-major: m[col][row]; the rule reads R(row, col).
  const glm::dmat3 m = glm::mat3_cast(d);
  auto R = [&](int row, int col) { return m[col][row]; };
  const double x = std::asin(std::clamp(-R(1, 2), -1.0, 1.0));
  double y, z;
  if (std::fabs(std::cos(x)) > 1e-6) {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {
    z = 0.0;
    y = std::atan2(-R(2, 0), R(0, 0));
  }
  const double toDegrees = 180.0 / 3.14159265358979323846;
  return {Wrap_360(float(x * toDegrees)), Wrap_360(float(y * toDegrees)), Wrap_360(float(z * toDegrees))};
}

Quat Look_Rotation(Vec3 forward, Vec3 up) {
  const float flen = glm::length(forward);
  if (flen < 1e-12f) return Identity_Rotation();
  const Vec3 z = forward / flen;
  const Vec3 x = glm::cross(up, z);
  if (glm::length(x) <= 1e-6f * glm::length(up)) {
    // Forward along the hint (or no hint): any right axis perpendicular to
    // forward will do; the shortest arc from the identity keeps a nose pitched
    // through the vertical from rolling over.
    return From_To_Rotation(Vec3(0, 0, 1), z);
  }
  const Vec3 right = glm::normalize(x);
  const Vec3 y = glm::cross(z, right);
  return glm::normalize(glm::quat_cast(Mat3(right, y, z)));
}

Quat From_To_Rotation(Vec3 from, Vec3 to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-12f || lt < 1e-12f) return Identity_Rotation();
  return glm::rotation(from / lf, to / lt);
}

Quat Blend_Rotations(const Quat& a, const Quat& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const Quat target = glm::dot(a, b) < 0.0f ? -b : b;
  const Quat blend = a + (target - a) * t;
  const float len = glm::length(blend);
  // Only a zero rotation passed in gives a zero blend.
  if (len < 1e-12f) return Identity_Rotation();
  return blend / len;
}

Quat Slerp_Rotations(const Quat& a, const Quat& b, float t) {
  return Slerp_Unclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quat Rotate_Towards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle <= maxDegrees || angle == 0.0f) return to;
  return Slerp_Unclamped(from, to, maxDegrees / angle);
}

float Angle(const Quat& a, const Quat& b) {
  // atan2 of the relative rotation keeps small angles exact where acos of the
  // dot product would read anything under ~0.03 degrees as 0.
  const Quat r = glm::conjugate(a) * b;
  const float sine = glm::length(Vec3(r.x, r.y, r.z));
  return 2.0f * std::atan2(sine, std::fabs(r.w)) * kRad_To_Deg;
}

}  // namespace sortie
