#pragma once
// Shared pieces of the audio tests: short clips and a view of what the null
// backend would be playing.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/null/audio_backend_null.h"

namespace sortie::test {

// A quiet clip of the given length at 1000 Hz, so lengths are exact in frames.
inline Audio_Clip_Ref Test_Clip(double seconds, std::string name = "tone") {
  return Audio_Clip::From_Float(std::move(name), 1000, 1, std::vector<float>(size_t(seconds * 1000 + 0.5), 0.25f));
}

inline Audio_Backend_Null& Null_Backend() { return dynamic_cast<Audio_Backend_Null&>(Audio_System::Get().Backend()); }

inline std::vector<Audio_Backend_Null::Voice_State> Voices_Of(const std::string& clipName) {
  std::vector<Audio_Backend_Null::Voice_State> out;
  for (auto& v : Null_Backend().Voices())
    if (v.clip->Name() == clipName) out.push_back(v);
  return out;
}

}  // namespace sortie::test
