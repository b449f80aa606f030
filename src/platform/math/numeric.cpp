/*
 * Scalar, angle and vector helpers without state. The angle functions build on each other:
 * Signed_Angle folds a difference, Delta_Angle applies it to two headings, and Move_Toward_Angle
 * steps along the result.
 */
#include "platform/math/numeric.h"

#include <algorithm>
#include <cmath>

namespace sortie {

float Sign(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }

float Lerp_Unclamped(float a, float b, float t) { return a + (b - a) * t; }

float Inverse_Lerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  // Also works for a falling range: a = 10, b = 0, v = 7.5 gives -2.5 / -10 = 0.25.
  return Clamp01((v - a) / (b - a));
}

float Repeat(float t, float length) {
  // A zero length has no cycle to wrap into; 0 beats the NaN the division gives.
  if (!(length > 0.0f)) return 0.0f;
  // Because floor rounds down, negatives wrap upward: -30 with length 360 gives 330. The clamp
  // catches rounding that would land just outside the range.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Move_Toward(float a, float b, float d) {
  if (std::fabs(b - a) <= d) return b;
  return a + d * Sign(b - a);
}

Vec3 Move_Toward(Vec3 current, Vec3 target, float d) {
  const Vec3 toTarget = target - current;
  const float distance = glm::length(toTarget);
  // The zero test matters when d is negative: the first test then fails, and the division below
  // would be by zero.
  if (distance <= d || distance == 0.0f) return target;
  return current + toTarget / distance * d;
}

float Signed_Angle(float a) {
  float r = a - std::floor(a / 360.0f) * 360.0f;
  // 270 becomes -90, while -180 is first lifted to 180 and stays there.
  if (r > 180.0f) r -= 360.0f;
  return r;
}

float Delta_Angle(float a, float b) { return Signed_Angle(b - a); }

float Move_Toward_Angle(float a, float b, float d) {
  const float delta = Delta_Angle(a, b);
  if (std::fabs(delta) < d) return b;
  // Aims at a + delta, not b, to cross the wrap the short way: from 350 to 10 with d = 20, delta
  // is 20 and the result is 370.
  return Move_Toward(a, a + delta, d);
}

namespace {
// Worked in double: the lock and aiming tests compare angles near their
// thresholds, and a float acos loses about 0.02 degrees next to 0.
float Angle_From(double dot, double lengthsSquared) {
  // One root of the product of both squared lengths gives the product of the lengths.
  const double denominator = std::sqrt(lengthsSquared);
  if (denominator < 1e-15) return 0.0f;
  return static_cast<float>(std::acos(std::clamp(dot / denominator, -1.0, 1.0)) * 57.29578);
}
}  // namespace

float Angle_Between(Vec3 u, Vec3 w) {
  const glm::dvec3 a(u), b(w);
  return Angle_From(glm::dot(a, b), glm::dot(a, a) * glm::dot(b, b));
}

float Angle_Between(Vec2 u, Vec2 w) {
  const glm::dvec2 a(u), b(w);
  return Angle_From(glm::dot(a, b), glm::dot(a, a) * glm::dot(b, b));
}

float Signed_Angle(Vec3 from, Vec3 to, Vec3 axis) {
  return Angle_Between(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

Vec3 Project_On_Plane(Vec3 v, Vec3 normal) {
  // Dividing by the squared length lets the normal have any length.
  const float lengthSquared = glm::dot(normal, normal);
  if (lengthSquared < 1e-30f) return v;
  return v - normal * (glm::dot(v, normal) / lengthSquared);
}

}  // namespace sortie
