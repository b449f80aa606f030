#pragma once
// Scalar and vector helpers with the exact meanings the game's rules are
// written in. Angles are degrees. The boundary cases (a delta of exactly 180,
// a step equal to the distance, the sign of 0) are part of the meaning: the
// game's behaviour at those points depends on them, so keep them as they are.
#include "platform/math/types.h"

namespace sortie {

// +1 for x >= 0 (zero counts as positive), -1 otherwise.
float Sign(float x);

// t clamped to 0..1.
float Clamp01(float t);

// From a (t = 0) to b (t = 1); t outside 0..1 is held at the nearer end.
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
// a + (b - a) * t for any t.
float Lerp_Unclamped(float a, float b, float t);
// Where v lies between a and b, clamped to 0..1; 0 when a == b.
float Inverse_Lerp(float a, float b, float v);

// t wrapped into 0..length (t - floor(t / length) * length). A length of 0 or
// less gives 0.
float Repeat(float t, float length);

// Steps a toward b by at most d, landing on b when it is that close.
float Move_Toward(float a, float b, float d);
Vec3 Move_Toward(Vec3 current, Vec3 target, float d);

// An angle folded into (-180, 180]; both 180 and -180 come out as 180.
float Signed_Angle(float a);
// The shortest signed turn from a to b, in (-180, 180].
float Delta_Angle(float a, float b);
// Turns a toward b by at most d along the shorter way. Only a step strictly
// short of d lands on b itself; a step of exactly d ends at a + delta, which
// can be b plus a whole turn.
float Move_Toward_Angle(float a, float b, float d);

// Unsigned angle between two vectors in degrees, 0 for (near) zero vectors.
float Angle_Between(Vec3 u, Vec3 w);
float Angle_Between(Vec2 u, Vec2 w);
// Angle_Between(from, to) with the sign of the turn about `axis` that brings
// `from` toward `to`, so Angle_Axis(result, axis) turns one onto the other when
// both are perpendicular to the axis: forward to right about up is +90.
// A turn of exactly 0 or 180 counts as positive.
float Signed_Angle(Vec3 from, Vec3 to, Vec3 axis);

// v with its component along `normal` removed; v itself for a zero normal.
Vec3 Project_On_Plane(Vec3 v, Vec3 normal);

}  // namespace sortie
