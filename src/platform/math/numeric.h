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

// a + (b - a) * t with t clamped to 0..1.
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
// a + (b - a) * t for any t.
float Lerp_Unclamped(float a, float b, float t);
// Where v lies between a and b, clamped to 0..1; 0 when a == b.
float Inverse_Lerp(float a, float b, float v);

// t wrapped into 0..length (t - floor(t / length) * length). A length of 0 or
// less gives 0.
float Repeat(float t, float length);

// b if |b - a| <= d, else a moved by d toward b.
float Move_Toward(float a, float b, float d);
// The target if it is no further than d, else current moved d along the line.
Vec3 Move_Toward(Vec3 current, Vec3 target, float d);

// a reduced to 0..360 (a - floor(a / 360) * 360), then minus 360 above 180:
// the result lies in (-180, 180], so 180 and -180 both read as 180.
float Signed_Angle(float a);
// Signed shortest turn from angle a to angle b, in (-180, 180].
float Delta_Angle(float a, float b);
// b when |Delta_Angle(a, b)| < d (strictly); else Move_Toward(a, a + delta, d).
// At |delta| == d the result is therefore a + delta, which may differ from b
// by a whole turn.
float Move_Toward_Angle(float a, float b, float d);

// Unsigned angle between two vectors in degrees; 0 when
// sqrt(|u|^2 |w|^2) < 1e-15.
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
