#pragma once
// The audio engine service. Sources ask it for voices; once a frame, after
// the scene's work is done, it advances the backend by the real time that
// passed, drops the voices that ended and hands the backend each voice's
// current gain, pitch and place. It starts with the null backend; the window
// app installs a device backend when there is one.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/scene/engine.h"

namespace sortie {

class Audio_Source;

class Audio_System final : public Frame_Service {
 public:
  // Registers itself with the engine on first use.
  static Audio_System& Get();

  // Replaces the backend (nullptr: back to the null backend). Whatever was
  // playing starts again from its beginning on the new one.
  void Set_Backend(std::unique_ptr<Audio_Backend> backend);
  Audio_Backend& Backend() { return *backend; }
  std::string_view Backend_Name() const { return backend->Name(); }

  // The application went to the background: every voice holds still.
  void Set_Suspended(bool suspended);

  // Real time each frame may spend making deferred clips, when the backend
  // reads samples at all: more for clips that are already playing (they are
  // heard once made), a little for the rest, ahead of their first play.
  static constexpr double kPlaying_Warm_Up_Seconds = 0.010;
  static constexpr double kWarm_Up_Seconds = 0.002;
  double playingWarmUpSecondsPerFrame = kPlaying_Warm_Up_Seconds;
  double warmUpSecondsPerFrame = kWarm_Up_Seconds;

  void End_Frame() override;
  // Every scene starts at full listener volume (a fade-out leaves it near
  // silent, and a scene without a fader would stay so). The deferred clips
  // made from now on belong to the new scene and are made ahead of any left
  // unmade by the scenes before.
  void Scene_Loaded() override;
  // Back to a just-started program: the null backend, nothing playing, the
  // listener at full volume, the main mixer at 0 dB, and no deferred clip to
  // make ahead (those made before are made when they play).
  void Reset() override;

 private:
  friend class Audio_Source;
  Audio_System();
  void Add(Audio_Source& source);
  void Remove(Audio_Source& source);
  void Warm_Up();

  std::unique_ptr<Audio_Backend> backend;
  std::vector<Audio_Source*> sounding;  // sources with at least one voice
  uint64_t firstSceneClipId = 0;        // deferred clips below it were made for an earlier scene
  uint64_t firstRunClipId = 0;          // and those below this one before the last engine reset
};

}  // namespace sortie
