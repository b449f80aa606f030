/*
 * Moves a value toward a target like a critically damped spring, one time step per call.
 * Make_Spring derives the step's constants, and the scalar and vector versions apply the same
 * formula with them. The velocity is the only memory between calls, so the caller must keep one
 * variable per smoothed value and pass it back unchanged.
 */
#include "platform/math/smooth_damp.h"

#include <algorithm>

#include "platform/math/numeric.h"
#include "platform/time/time.h"

namespace sortie {
namespace {
struct Spring {
  float omega;
  float k;  // the decay of one step, 1/(1 + x + 0.48x^2 + 0.235x^3) with x = omega*dt
  float limit;  // largest distance the step works with, maxSpeed * smoothing time
};

Spring Make_Spring(float smoothTime, float maxSpeed, float dt) {
  // The floor keeps omega finite when the smoothing time is zero or negative.
  const float s = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / s;
  const float x = omega * dt;
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  return {omega, k, maxSpeed * s};
}
}  // namespace

float Smooth_Damp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                  float dt) {
  const Spring spring = Make_Spring(smoothTime, maxSpeed, dt);
  const float originalTarget = target;
  const float change = std::min(std::max(current - target, -spring.limit), spring.limit);
  target = current - change;
  const float temp = (velocity + spring.omega * change) * dt;
  velocity = (velocity - spring.omega * temp) * spring.k;
  // With current 0, target 10, velocity 0, smoothTime 1 and dt 0.5, omega is 2, k about 0.368 and
  // temp -10, so out is about 2.63 and velocity about 7.37.
  float out = target + (change + temp) * spring.k;
  // Equal sides mean the step passed the real target, from below or above. It then lands there,
  // and the velocity is cleared so the next step does not carry on past it.
  if ((originalTarget - current > 0.0f) == (out > originalTarget)) {
    out = originalTarget;
    velocity = 0.0f;
  }
  return out;
}

float Smooth_Damp(float current, float target, float& velocity, float smoothTime) {
  return Smooth_Damp(current, target, velocity, smoothTime, kNo_Speed_Limit, Time::Delta_Time());
}

Vec3 Smooth_Damp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                 float dt) {
  const Spring spring = Make_Spring(smoothTime, maxSpeed, dt);
  const Vec3 originalTarget = target;
  Vec3 change = current - target;
  const float distance = glm::length(change);
  // Scales the whole vector, so the limit shortens the distance without turning its direction.
  if (distance > spring.limit) change *= spring.limit / distance;
  target = current - change;
  const Vec3 temp = (velocity + spring.omega * change) * dt;
  velocity = (velocity - spring.omega * temp) * spring.k;
  Vec3 out = target + (change + temp) * spring.k;
  // A positive dot product means out lies beyond the target as seen from current.
  if (glm::dot(originalTarget - current, out - originalTarget) > 0.0f) {
    out = originalTarget;
    velocity = Vec3(0.0f);
  }
  return out;
}

Vec3 Smooth_Damp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime) {
  return Smooth_Damp(current, target, velocity, smoothTime, kNo_Speed_Limit, Time::Delta_Time());
}

float Smooth_Damp_Angle(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float dt) {
  // The target is restated as the nearest equivalent angle: from 350 toward 10 it becomes 370. The
  // result is not wrapped back, so it can leave 0..360.
  return Smooth_Damp(current, current + Delta_Angle(current, target), velocity, smoothTime,
                     maxSpeed, dt);
}

float Smooth_Damp_Angle(float current, float target, float& velocity, float smoothTime) {
  return Smooth_Damp_Angle(current, target, velocity, smoothTime, kNo_Speed_Limit,
                           Time::Delta_Time());
}

}  // namespace sortie
