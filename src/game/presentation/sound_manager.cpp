/*
 * Drives a scene's music through two sources, the main piece on one and an end piece on the other.
 * The start step silences the second source and plays the main piece. A later switch puts the end
 * piece on the second source and hands both current volumes to a routine that moves them a little
 * each frame. The sources' own volumes are the shared state, so a new switch picks up wherever the
 * last one left them.
 */
#include "game/presentation/sound_manager.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/time/frame_timer.h"
#include "platform/time/time.h"

namespace sortie {
void Sound_Manager_CS::Awake() { Instance = this; }

void Sound_Manager_CS::Start() {
  // Comes before the main source's checks, whose early returns would otherwise leave this source
  // playing.
  if (!subBGMAudioSource) Log::Error("Sound_Manager_CS: 'subBGMAudioSource' is not set.");
  else subBGMAudioSource->Stop();
  if (!mainBGMAudioSource) {
    Log::Error("Sound_Manager_CS: 'mainBGMAudioSource' is not set.");
    return;
  }
  if (!mainBGM) {
    Log::Error("Sound_Manager_CS: 'mainBGM' is not set.");
    return;
  }
  mainBGMAudioSource->clip = mainBGM;
  mainBGMAudioSource->volume = mainBGMVolume;
  mainBGMAudioSource->Play();
}

void Sound_Manager_CS::Switch_BGM(bool isCompleted) {
  const Audio_Clip_Ref& piece = isCompleted ? completedBGM : faieldBGM;
  if (!subBGMAudioSource || !piece) {
    Log::Error(std::string("Sound_Manager_CS: '") + (!subBGMAudioSource ? "subBGMAudioSource" :
               isCompleted ? "completedBGM" : "faieldBGM") + "' is not set; the music stays as it is.");
    return;
  }
  // Two running fades would both write the volumes each frame, so the old one ends before the
  // levels are read.
  if (switching) Stop_Routine(switching);
  Audio_Source& sub = *subBGMAudioSource;
  // Asked again for the piece already coming in: it goes on from where it is.
  float subFrom = sub.volume;
  // A different piece, or a source that has stopped, starts from silence; only the main piece then
  // keeps its level.
  if (!(sub.Is_Playing() && sub.clip == piece)) {
    sub.clip = piece;
    sub.volume = 0;
    subFrom = 0;
    sub.Play();
  }
  const float mainFrom = mainBGMAudioSource ? mainBGMAudioSource->volume : 0.0f;
  switching = Start_Routine(Cross_Fade(mainFrom, subFrom));
}

Routine Sound_Manager_CS::Cross_Fade(float mainFrom, float subFrom) {
  Frame_Timer fade;
  while (true) {
    const double fadeTime = crossFadeTime;
    // Written as a negation so that zero, negative and NaN times all go straight to the final
    // volumes.
    if (!(fadeTime > 0) || fade.Is_Over(fadeTime)) break;
    // With both volumes at 0.3 and a 4 s fade from silence, 1 s gives t = 0.25: main 0.225, sub
    // 0.075.
    const float t = std::clamp(float(fade.Elapsed() / fadeTime), 0.0f, 1.0f);
    if (mainBGMAudioSource) mainBGMAudioSource->volume = mainFrom * (1 - t);
    if (subBGMAudioSource) subBGMAudioSource->volume = subFrom + (subBGMVolume - subFrom) * t;
    fade.Add(Time::Delta_Time());  // game time: the cross-fade waits out a pause
    co_await Next_Frame{};
  }
  // The main piece plays on, silent, until the scene changes.
  if (mainBGMAudioSource) mainBGMAudioSource->volume = 0;
  if (subBGMAudioSource) subBGMAudioSource->volume = subBGMVolume;
}

const Audio_Source* Sound_Manager_CS::Loudest_Source() const {
  const Audio_Source* main = mainBGMAudioSource.Get();
  const Audio_Source* sub = subBGMAudioSource.Get();
  const bool mainHeard = main && main->Is_Playing();
  const bool subHeard = sub && sub->Is_Playing();
  // Equal volumes go to the main source.
  if (mainHeard && subHeard) return sub->volume > main->volume ? sub : main;
  return subHeard ? sub : mainHeard ? main : nullptr;
}

}  // namespace sortie
