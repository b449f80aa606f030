#pragma once
// Shared by the effect files: the rate effects are made at.
#include "content/sounds/synth/sound_buffer.h"

namespace sortie::content {

inline constexpr int kEffect_Rate = 44100;
inline constexpr float kEffect_Dt = 1.0f / float(kEffect_Rate);

inline synth::Sound_Buffer Effect_Buffer(double seconds) { return synth::Sound_Buffer(kEffect_Rate, 1, seconds); }

}  // namespace sortie::content
