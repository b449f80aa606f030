#pragma once
// Plays voices on OpenAL sources: one AL buffer per clip (made on first use),
// a pool of AL sources shared by every voice. When the pool is spent, or the
// clip is a deferred one not made yet, a voice goes on silently on the null
// backend's clock and takes a source at the place it has reached as soon as
// it can, so no sound is lost for good.
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/backend/null/audio_backend_null.h"

namespace sortie {

class Audio_Backend_OpenAL final : public Audio_Backend {
 public:
  static constexpr int kMax_Sources = 64;

  // nullptr (and one warning line) when no device or context can be had.
  static std::unique_ptr<Audio_Backend_OpenAL> Create();
  ~Audio_Backend_OpenAL() override;
  Audio_Backend_OpenAL(const Audio_Backend_OpenAL&) = delete;

  std::string_view Name() const override { return "openal"; }
  Voice_Id Start(const Audio_Clip_Ref& clip, const Voice_Mix& mix) override;
  void Set_Mix(Voice_Id voice, const Voice_Mix& mix) override;
  void Stop(Voice_Id voice) override;
  void Stop_All() override;
  void Advance(double seconds) override;
  bool Is_Alive(Voice_Id voice) const override { return voices.contains(voice); }
  double Position(Voice_Id voice) const override;
  void Set_Suspended(bool suspended) override;

 private:
  struct Voice {
    Audio_Clip_Ref clip;
    Voice_Mix mix;
    ALuint source = 0;  // 0: no AL source, timed by `clock` instead
    Voice_Id clockVoice = 0;
    // Taken up mid-sound: silent for a frame, then raised (OpenAL eases a gain
    // change over its next mix), so it swells in without a click.
    bool fadingIn = false;
  };
  struct Buffer {
    std::weak_ptr<const Audio_Clip> clip;
    ALuint name = 0;
  };

  Audio_Backend_OpenAL(ALCdevice* device, ALCcontext* context);
  ALuint Take_Source();
  void Give_Back(ALuint source);
  ALuint Buffer_For(const Audio_Clip_Ref& clip);
  void Drop_Unused_Buffers();
  bool Attach(Voice& voice, double offsetSeconds);
  void Apply(ALuint source, const Voice_Mix& mix);
  void Release(Voice& voice);
  void Check(const char* what);

  ALCdevice* device;
  ALCcontext* context;
  std::vector<ALuint> freeSources;
  int sourcesMade = 0;
  std::unordered_map<Voice_Id, Voice> voices;
  std::unordered_map<uint64_t, Buffer> buffers;  // by clip id
  Audio_Backend_Null clock;
  Voice_Id lastId = 0;
  bool suspended = false;
  int errorsLogged = 0;
};

}  // namespace sortie
