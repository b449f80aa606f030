#include "platform/audio/audio_system.h"

#include <algorithm>
#include <chrono>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/backend/null/audio_backend_null.h"
#include "platform/time/time.h"

namespace sortie {

Audio_System::Audio_System() : backend(std::make_unique<Audio_Backend_Null>()) {}

Audio_System& Audio_System::Get() {
  // Never destroyed: sources of scenes torn down at exit still unregister.
  static Audio_System* const instance = [] {
    auto* system = new Audio_System();
    Engine::Add_Service(*system);
    return system;
  }();
  return *instance;
}

void Audio_System::Set_Backend(std::unique_ptr<Audio_Backend> next) {
  backend->Stop_All();
  backend = next ? std::move(next) : std::make_unique<Audio_Backend_Null>();
  // Voice ids belong to the old backend: start everything again on the new one.
  for (Audio_Source* s : sounding) {
    if (s->hasMain) s->mainVoice.id = 0;
    for (auto& v : s->oneShots) v.id = 0;
  }
}

void Audio_System::Set_Suspended(bool suspended) { backend->Set_Suspended(suspended); }

void Audio_System::Add(Audio_Source& source) { sounding.push_back(&source); }

void Audio_System::Remove(Audio_Source& source) { std::erase(sounding, &source); }

void Audio_System::End_Frame() {
  // Advance first, then start what was asked for this frame: a voice begun in
  // frame F is heard from the end of F and first moves on in frame F + 1.
  backend->Advance(Time::Unscaled_Delta_Time());
  std::erase_if(sounding, [&](Audio_Source* s) { return !s->Mix_Frame(*backend); });
  if (backend->Reads_Samples()) Warm_Up();
}

void Audio_System::Warm_Up() {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto spend = [&](const Audio_Clip_Ref& clip, double budget) {
    const double left = budget - std::chrono::duration<double>(Clock::now() - start).count();
    return left > 0 && clip->Prepare_Some(left);
  };
  for (Audio_Source* s : sounding) {
    if (s->hasMain && !s->mainVoice.clip->Is_Ready() && !spend(s->mainVoice.clip, playingWarmUpSecondsPerFrame)) return;
    for (const auto& v : s->oneShots)
      if (!v.clip->Is_Ready() && !spend(v.clip, playingWarmUpSecondsPerFrame)) return;
  }
  const std::vector<Audio_Clip_Ref> waiting = Audio_Clip::Unprepared();
  for (bool thisScene : {true, false})
    for (const Audio_Clip_Ref& clip : waiting)
      if (clip->Id() >= firstRunClipId && (clip->Id() >= firstSceneClipId) == thisScene &&
          !spend(clip, warmUpSecondsPerFrame))
        return;
}

void Audio_System::Scene_Loaded() {
  Audio_Listener::Set_Volume(1);
  firstSceneClipId = Audio_Clip::Last_Id() + 1;
}

void Audio_System::Reset() {
  // As at start: nothing playing, the null backend, full volume, 0 dB.
  backend = std::make_unique<Audio_Backend_Null>();
  playingWarmUpSecondsPerFrame = kPlaying_Warm_Up_Seconds;
  warmUpSecondsPerFrame = kWarm_Up_Seconds;
  for (Audio_Source* s : sounding) {
    s->Forget_Voices();
    s->registered = false;
  }
  sounding.clear();
  Audio_Listener::Reset();
  Audio_Mixer::Main()->Reset_Volumes();
  firstRunClipId = firstSceneClipId = Audio_Clip::Last_Id() + 1;
}

}  // namespace sortie
