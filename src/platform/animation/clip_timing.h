#pragma once
// When a clip that has played for `time` seconds has ended, and which moment
// of it to show. Time is accumulated in double so that a clip of d seconds
// played at a fixed frame step ends on the very frame its time reaches d.
#include <algorithm>
#include <cmath>

#include "platform/animation/animation_clip.h"
#include "platform/time/frame_timer.h"

namespace sortie {

inline bool Clip_Has_Ended(const Animation_Clip& clip, double time, bool loop) {
  return !loop && Frame_Timer::Is_Over(time, double(clip.duration));
}

inline float Clip_Sample_Time(const Animation_Clip& clip, double time, bool loop) {
  const double d = std::max(0.0, double(clip.duration));
  if (d <= 0) return 0.0f;
  if (loop) return float(std::fmod(time, d));
  if (Clip_Has_Ended(clip, time, loop)) return float(d);
  return float(time);
}

}  // namespace sortie
