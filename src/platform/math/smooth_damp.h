#pragma once
// A spring with just enough damping that it settles without a wobble. The
// caller owns the velocity state; a step never carries past the target.
//
// Each form comes twice: with every argument explicit, and with the speed
// limit off and dt read from Time::Delta_Time(). There is deliberately no form
// that takes a speed limit but defaults dt: Smooth_Damp(x, t, v, 0.5f, dt)
// would then compile and silently use dt as the speed limit.
#include <limits>

#include "platform/math/types.h"

namespace sortie {

inline constexpr float kNo_Speed_Limit = std::numeric_limits<float>::infinity();

// smoothTime is roughly the time to reach the target (below 0.0001 counts as
// 0.0001); maxSpeed caps the speed of approach; dt 0 leaves current unchanged.
float Smooth_Damp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                  float dt);
float Smooth_Damp(float current, float target, float& velocity, float smoothTime);

// Per component, with the overshoot test on the whole vector; maxSpeed caps the
// length of the approach so a diagonal move is no faster than a straight one.
Vec3 Smooth_Damp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                 float dt);
Vec3 Smooth_Damp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime);

// Angles in degrees, along the shorter arc: the target is first moved to
// current + Delta_Angle(current, target). The result is not wrapped.
float Smooth_Damp_Angle(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float dt);
float Smooth_Damp_Angle(float current, float target, float& velocity, float smoothTime);

}  // namespace sortie
