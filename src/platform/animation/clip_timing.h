#pragma once
// When a clip that has played for `time` seconds has ended, and which moment
// of it to show. Time is accumulated in double so that a clip of d seconds
// played at a fixed frame step ends on the very frame its time reaches d.
#include <algorithm>
#include <cmath>

#include "platform/animation/animation_clip.h"

namespace sortie {

// Steps that should add up to the duration may fall short of it by rounding.
inline constexpr double kClip_Time_Tolerance = 1e-6;

inline bool Clip_Has_Ended(const Animation_Clip& clip, double time, bool loop) {
  return !loop && time >= double(clip.duration) - kClip_Time_Tolerance;
}

inline float Clip_Sample_Time(const Animation_Clip& clip, double time, bool loop) {
  const double d = std::max(0.0, double(clip.duration));
  if (d <= 0) return 0.0f;
  if (loop) return float(std::fmod(time, d));
  if (Clip_Has_Ended(clip, time, loop)) return float(d);
  return float(time);
}

}  // namespace sortie
