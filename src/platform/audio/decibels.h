#pragma once
// Volume in decibels as the mixer's faders show it. -80 dB is the bottom of a
// fader and means silence, so a group switched off at -80 dB is truly quiet.
#include <cmath>

namespace sortie {

inline constexpr float kSilence_Decibels = -80.0f;
inline constexpr float kLoudest_Decibels = 20.0f;

inline float Decibels_To_Gain(float decibels) {
  if (!(decibels > kSilence_Decibels)) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

inline float Gain_To_Decibels(float gain) {
  if (!(gain > 0.0001f)) return kSilence_Decibels;
  return 20.0f * std::log10(gain);
}

}  // namespace sortie
