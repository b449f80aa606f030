#pragma once
// The per-frame uniforms every program reads: one buffer uploaded once a
// frame, so no pass uploads uniforms between its draw calls.
#include "platform/backend/gl/gl_api.h"
#include "platform/math/types.h"
#include "platform/render/render_frame.h"

namespace sortie::gl {

// std140 layout: only vec4 and mat4 members, so C++ and GLSL agree.
struct Frame_Block {
  Mat4 viewProjection;
  Mat4 skyRays;          // clip position to world direction (inverse view-projection without the camera's place)
  Vec4 cameraPosition;   // w: scaled time in seconds (wraps hourly to keep float precision)
  Vec4 cameraRight;      // billboards face the camera
  Vec4 cameraUp;
  Vec4 sunDirection;     // the way the light travels; w: sky glow strength
  Vec4 sunColour;
  Vec4 ambientSky;
  Vec4 ambientGround;
  Vec4 fog;              // rgb colour, w density
  Vec4 skyZenith;
  Vec4 skyHorizon;
  Vec4 screen;           // target width, height, 1/width, 1/height
};

// The GLSL declaration of the same block, pasted at the top of shaders.
inline constexpr const char* kFrame_Block_Source = R"(
layout(std140) uniform Frame {
  mat4 viewProjection;
  mat4 skyRays;
  vec4 cameraPosition;
  vec4 cameraRight;
  vec4 cameraUp;
  vec4 sunDirection;
  vec4 sunColour;
  vec4 ambientSky;
  vec4 ambientGround;
  vec4 fog;
  vec4 skyZenith;
  vec4 skyHorizon;
  vec4 screen;
};
float Fog_Factor(float distance) {
  float d = fog.w * distance;
  return 1.0 - exp(-d * d);
}
// The sky seen along a direction: the gradient, brighter toward the sun.
// `sun` is the cosine to the sun (at least 1e-6). On a software rasteriser
// every pow or exp2 is a polynomial for each pixel, so the sun's fixed
// powers are products (the shader compiler shares them with the caller's).
vec3 Sky_Colour(vec3 dir, float sun) {
  float sun2 = sun * sun;
  float sun8 = sun2 * sun2 * sun2 * sun2;
  float sun16 = sun8 * sun8;
  float sun64 = sun16 * sun16 * sun16 * sun16;
  float sun90 = sun64 * sun16 * sun8 * sun2;
  vec3 colour = mix(skyHorizon.rgb, skyZenith.rgb, pow(max(dir.y, 0.0), 0.55));
  colour += sunColour.rgb * (sun8 * 0.18 + sun90 * 0.45) * sunDirection.w;
  return colour;
})";

Frame_Block Make_Frame_Block(const Render_Frame& frame, int targetWidth, int targetHeight);

}  // namespace sortie::gl
