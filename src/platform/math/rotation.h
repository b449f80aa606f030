#pragma once
// Euler angles, axis rotations, looking rotations and blends between rotations.
#include "platform/math/types.h"

namespace sortie {

// Rotation of `degrees` about `axis` (any length but zero; zero gives the identity).
Quat Angle_Axis(float degrees, Vec3 axis);

// Euler angles in degrees: x pitch, y heading, z bank, composed as
// q = q_y * q_x * q_z (bank first, then pitch, then heading, about the parent's axes).
// +x lowers the nose, +y turns right seen from above, +z raises the right wing.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// The angles back, each in 0..360. At pitch +-90 heading and bank turn about
// the same axis; the bank then reads 0 and the heading carries the whole turn.
Vec3 Euler_Angles(const Quat& q);

// The rotation whose forward axis points along `forward` with `up` as the hint.
// Zero forward gives the identity; forward parallel to up gives the rotation
// that turns the identity's forward onto it along the shortest arc (a level
// aircraft pitched straight up or down keeps its right axis).
Quat Look_Rotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));

// The rotation that turns direction `from` onto direction `to` along the shortest arc.
Quat From_To_Rotation(Vec3 from, Vec3 to);

// Normalised linear blend from a toward b: b is flipped when dot(a, b) < 0 so
// the blend takes the short way, t is clamped to 0..1, the result normalised.
Quat Blend_Rotations(const Quat& a, const Quat& b, float t);
// The same along the arc at constant angular speed (t clamped to 0..1).
Quat Slerp_Rotations(const Quat& a, const Quat& b, float t);
// `from` turned toward `to` by at most maxDegrees; `to` itself once it is within reach.
Quat Rotate_Towards(const Quat& from, const Quat& to, float maxDegrees);
// Angle in degrees of the smallest turn taking a onto b, 0..180.
float Angle(const Quat& a, const Quat& b);

}  // namespace sortie
