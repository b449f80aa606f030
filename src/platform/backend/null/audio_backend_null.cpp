/*
 * Plays clips as positions only: Start files a voice under a new id, Advance moves the unpaused
 * ones by elapsed time times pitch, and a voice that reaches its end loops or is erased, after
 * which its id reads as position 0.
 */
#include "platform/backend/null/audio_backend_null.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sortie {

Voice_Id Audio_Backend_Null::Start(const Audio_Clip_Ref& clip, const Voice_Mix& mix) {
  if (!clip) return 0;
  if (++lastId == 0) ++lastId;  // ids wrap after four billion voices; 0 stays unused
  voices[lastId] = Voice{clip, mix, 0.0};
  return lastId;
}

void Audio_Backend_Null::Set_Mix(Voice_Id voice, const Voice_Mix& mix) {
  auto it = voices.find(voice);
  if (it != voices.end()) it->second.mix = mix;
}

void Audio_Backend_Null::Advance(double seconds) {
  // Written as a negation so that NaN is turned away too.
  if (suspended || !(seconds > 0)) return;
  std::vector<Voice_Id> ended;
  for (auto& [id, v] : voices) {
    if (v.mix.paused) continue;
    const double length = v.clip->Length();
    v.position += seconds * double(v.mix.pitch);
    // A hair of tolerance: 60 frames of 1/60 s end a one-second clip.
    if (v.position + 1e-9 < length) continue;
    if (v.mix.loop) {
      v.position = std::fmod(v.position, length);
      // The remainder can land a rounding error short of the end: 0.9999999999 of a 1 s clip
      // counts as the start.
      if (v.position + 1e-9 >= length) v.position = 0;
    } else {
      ended.push_back(id);
    }
  }
  // Erased after the loop because erasing inside it would invalidate the iterator in use.
  for (Voice_Id id : ended) voices.erase(id);
}

double Audio_Backend_Null::Position(Voice_Id voice) const {
  auto it = voices.find(voice);
  return it == voices.end() ? 0.0 : it->second.position;
}

std::vector<Audio_Backend_Null::Voice_State> Audio_Backend_Null::Voices() const {
  std::vector<Voice_State> out;
  for (const auto& [id, v] : voices) out.push_back({id, v.clip, v.mix, v.position});
  std::sort(out.begin(), out.end(), [](const Voice_State& a, const Voice_State& b) { return a.id < b.id; });
  return out;
}

}  // namespace sortie
