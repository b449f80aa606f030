#pragma once
// Euler angles, axis rotations and looking rotations.
#include "platform/math/types.h"

namespace sortie {

// Rotation of `degrees` about `axis` (any length but zero).
Quat Angle_Axis(float degrees, Vec3 axis);

// Euler angles in degrees: x pitch, y heading, z bank, composed as
// q = q_y * q_x * q_z (bank first, then pitch, then heading, about the parent's axes).
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// The angles back, each in 0..360.
Vec3 Euler_Angles(const Quat& q);

// The rotation whose forward axis points along `forward` with `up` as the hint.
// Zero forward gives the identity; forward parallel to up picks any
// perpendicular right axis.
Quat Look_Rotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));

// The rotation that turns direction `from` onto direction `to` along the shortest arc.
Quat From_To_Rotation(Vec3 from, Vec3 to);

}  // namespace sortie
