#include "platform/render/sky_rows.h"

#include <algorithm>
#include <cmath>

namespace sortie {

int Lowest_Sky_Row(const Render_Frame& frame, int height, float seaRadius) {
  if (!frame.hasCamera || frame.seas.empty() || height <= 0) return 0;
  float level = frame.seas.front().level, waves = 0;
  for (const Sea_Draw& sea : frame.seas) {
    level = std::min(level, sea.level);
    waves = std::max(waves, sea.waveHeight);
  }
  // Above the crests, the sea's lowest troughs hide every ray that falls
  // steeper than this before it leaves the sea (a little more, for the haze
  // the sky draws where the sea ends).
  const float drop = frame.cameraPosition.y - (level - waves);
  if (frame.cameraPosition.y <= level + waves) return 0;
  const float reach = std::max(1.0f, std::min(seaRadius, frame.farPlane));
  const float edge = -drop / reach - 0.01f;

  Mat4 turn = frame.view;
  turn[3] = Vec4(0, 0, 0, 1);
  const Mat4 toWorld = glm::inverse(frame.projection * turn);
  // Rays on a grid over the screen; the lowest one that may see sky, less
  // one step of the grid so that nothing between the rays is cut off.
  constexpr int kColumns = 9, kRows = 33;
  constexpr float kStep = 2.0f / float(kRows - 1);
  float lowest = 1.0f;
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      const float x = -1.0f + 2.0f * float(c) / float(kColumns - 1), y = -1.0f + kStep * float(r);
      const Vec4 far = toWorld * Vec4(x, y, 1, 1);
      const Vec3 dir = glm::normalize(Vec3(far) / far.w);
      if (dir.y > edge) {
        lowest = std::min(lowest, y);
        break;
      }
    }
  lowest -= kStep;
  const int row = int(std::floor((lowest + 1.0f) * 0.5f * float(height)));
  return std::clamp(row, 0, height);
}

}  // namespace sortie
