/*
 * Runs one clip along scaled time: Begin binds it to its targets and shows its first pose, and
 * Update moves it on until it ends or is stopped.
 */
#include "platform/animation/animation.h"

#include <cmath>

#include "platform/animation/clip_timing.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/time/time.h"

namespace sortie {

bool Animation::Play() {
  if (!Is_Active_And_Enabled()) return false;
  return Begin();
}

bool Animation::Begin() {
  if (!clip) {
    Log::Error("Animation on '" + gameObject().name + "' has no clip to play; set 'clip' first.");
    playing = false;
    return false;
  }
  playingClip = clip;
  binding.Bind(*playingClip, gameObject());
  time = 0;
  // A clip of zero length is over at once, yet its pose is still applied and the call returns
  // true.
  playing = !Clip_Has_Ended(*playingClip, time, loop);
  binding.Apply(*playingClip, Clip_Sample_Time(*playingClip, time, loop));
  return true;
}

void Animation::Stop() { playing = false; }

void Animation::On_Enable() {
  if (playAutomatically) Begin();
}

void Animation::Update() {
  if (!playing || !playingClip) return;
  time += Time::Delta_Time();
  // The pose is still applied on the frame the clip ends, so the object comes to rest on the final
  // pose.
  if (Clip_Has_Ended(*playingClip, time, loop)) playing = false;
  binding.Apply(*playingClip, Clip_Sample_Time(*playingClip, time, loop));
}

}  // namespace sortie
