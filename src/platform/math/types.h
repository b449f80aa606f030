#pragma once
// Vector, quaternion and matrix types of the whole game. x right, y up,
// z forward, metres and degrees; the rotation matrices are the ordinary ones
// with the axes labelled this way, so glm's quaternions serve unchanged.
#define GLM_FORCE_XYZW_ONLY
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sortie {
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float kDeg_To_Rad = 0.017453292f;
inline constexpr float kRad_To_Deg = 57.29578f;

inline Quat Identity_Rotation() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }
}  // namespace sortie
