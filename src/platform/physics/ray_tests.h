#pragma once
// Where a segment p + t*d (t in 0..1) first enters a simple solid: the
// building blocks of line casts and of swept spheres (a sphere of radius r
// moved along a segment touches a shape exactly when its centre enters the
// shape grown by r). Each returns false when the segment misses, and t = 0
// when p already lies inside.
#include "platform/math/types.h"

namespace sortie {

bool Ray_Sphere(Vec3 p, Vec3 d, Vec3 center, float radius, float& t);
bool Ray_Capsule(Vec3 p, Vec3 d, Vec3 a, Vec3 b, float radius, float& t);
// The box centred on the origin with half sizes `half`, its edges rounded by
// `radius`; p and d in the box's frame.
bool Ray_Rounded_Box(Vec3 p, Vec3 d, Vec3 half, float radius, float& t);
// The triangle grown by `radius`. With frontOnly, a segment that moves along
// the triangle's normal (from behind it) misses.
bool Ray_Rounded_Triangle(Vec3 p, Vec3 d, Vec3 a, Vec3 b, Vec3 c, float radius, bool frontOnly, float& t);

// Nearest points.
Vec3 Closest_On_Segment(Vec3 p, Vec3 a, Vec3 b);
Vec3 Closest_On_Triangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);
// On or in the box centred on the origin (p itself when inside).
Vec3 Closest_On_Box(Vec3 p, Vec3 half);

}  // namespace sortie
