#pragma once
// The audio backend with no device: it keeps every voice's place in its clip
// by the real time that passes, so a clip ends, loops and pauses exactly as it
// would be heard. Used headless, in tests, and when no sound device exists.
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace sortie {

class Audio_Backend_Null final : public Audio_Backend {
 public:
  std::string_view Name() const override { return "null"; }
  bool Reads_Samples() const override { return false; }

  Voice_Id Start(const Audio_Clip_Ref& clip, const Voice_Mix& mix) override;
  void Set_Mix(Voice_Id voice, const Voice_Mix& mix) override;
  void Stop(Voice_Id voice) override { voices.erase(voice); }
  void Stop_All() override { voices.clear(); }

  void Advance(double seconds) override;
  bool Is_Alive(Voice_Id voice) const override { return voices.contains(voice); }
  double Position(Voice_Id voice) const override;
  void Set_Suspended(bool value) override { suspended = value; }

  // Every live voice in the order they started: what would be heard now.
  struct Voice_State {
    Voice_Id id;
    Audio_Clip_Ref clip;
    Voice_Mix mix;
    double position;
  };
  std::vector<Voice_State> Voices() const;

 private:
  struct Voice {
    Audio_Clip_Ref clip;
    Voice_Mix mix;
    double position = 0;  // clip seconds
  };
  std::unordered_map<Voice_Id, Voice> voices;
  Voice_Id lastId = 0;
  bool suspended = false;
};

}  // namespace sortie
