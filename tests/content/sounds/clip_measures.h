#pragma once
// What the sound tests look at in a clip, one channel at a time.
#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace sortie::test {

struct Clip_Measures {
  float peak = 0;
  float largestStep = 0;  // the biggest change from one sample to the next
  float rmsStep = 0;      // the typical one
  float seamStep = 0;     // from the last sample back round to the first
  float tailLevel = 0;    // the loudest of the last 5 ms
  bool hasNotANumber = false;
};

inline Clip_Measures Measure(const Audio_Clip& clip, int channel) {
  Clip_Measures m;
  const size_t n = clip.Frames();
  double stepEnergy = 0;
  float last = clip.Sample(0, channel);
  for (size_t f = 0; f < n; ++f) {
    const float s = clip.Sample(f, channel);
    if (std::isnan(s)) m.hasNotANumber = true;
    m.peak = std::max(m.peak, std::fabs(s));
    const float step = std::fabs(s - last);
    m.largestStep = std::max(m.largestStep, step);
    stepEnergy += double(step) * step;
    last = s;
  }
  m.rmsStep = float(std::sqrt(stepEnergy / double(std::max<size_t>(1, n - 1))));
  m.seamStep = std::fabs(clip.Sample(0, channel) - clip.Sample(n - 1, channel));
  const size_t tail = std::min(n, size_t(clip.Sample_Rate() / 200));
  for (size_t f = n - tail; f < n; ++f) m.tailLevel = std::max(m.tailLevel, std::fabs(clip.Sample(f, channel)));
  return m;
}

}  // namespace sortie::test
