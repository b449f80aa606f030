#include "platform/backend/gl/gl_frame_block.h"

#include <cmath>

namespace sortie::gl {

Frame_Block Make_Frame_Block(const Render_Frame& f, int targetWidth, int targetHeight) {
  Frame_Block b;
  b.viewProjection = f.projection * f.view;
  Mat4 rotationOnly = f.view;
  rotationOnly[3] = Vec4(0, 0, 0, 1);
  b.skyRays = glm::inverse(f.projection * rotationOnly);
  // Waves and ripples need only the time within the hour: a float keeps
  // millisecond precision there, while hours of play would make them stutter.
  b.cameraPosition = Vec4(f.cameraPosition, float(std::fmod(f.time, 3600.0)));
  const Mat4 cameraToWorld = glm::inverse(f.view);
  b.cameraRight = Vec4(glm::normalize(Vec3(cameraToWorld[0])), 0);
  b.cameraUp = Vec4(glm::normalize(Vec3(cameraToWorld[1])), 0);
  b.sunDirection = Vec4(glm::normalize(f.sunDirection), f.environment.sunGlow);
  b.sunColour = Vec4(f.sunColour, 1);
  b.ambientSky = Vec4(f.environment.ambientSky, 1);
  b.ambientGround = Vec4(f.environment.ambientGround, 1);
  b.fog = Vec4(f.environment.fogColour, f.environment.fogDensity);
  b.skyZenith = Vec4(f.environment.skyZenith, 1);
  b.skyHorizon = Vec4(f.environment.skyHorizon, 1);
  b.screen = Vec4(float(targetWidth), float(targetHeight), 1.0f / float(targetWidth), 1.0f / float(targetHeight));
  return b;
}

}  // namespace sortie::gl
