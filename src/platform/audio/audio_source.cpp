/*
 * Turns requests to play into backend voices. Starting a sound only records a voice with id 0 and
 * registers the source with the audio system; the once-a-frame pass then starts it, sends changes
 * to its mix and drops it when it ends. Settings are read afresh on each pass, so volume, pitch
 * and position also affect sounds already playing. Stopping reaches the backend at once, while the
 * registration lasts until the next pass.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"

namespace sortie {
namespace {
// Needed before clamping, which would pass NaN on.
float Finite_Or(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
}  // namespace

Audio_Source::Audio_Source(const Audio_Source& other)
    : Behaviour(other),
      clip(other.clip),
      outputGroup(other.outputGroup),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      spatialBlend(other.spatialBlend),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance) {}

Audio_Source::~Audio_Source() {
  // The audio system lists sources by raw pointer, so the entry must go before the object does.
  if (registered) Audio_System::Get().Remove(*this);
}

void Audio_Source::On_Enable() {
  // Before Start has run, the voice waits for it; on a later enable it begins in the next pass.
  if (playOnAwake && clip) Begin_Main(!Has_Started());
}

void Audio_Source::Play() {
  if (!Is_Active_And_Enabled()) return;
  if (!clip) {
    Log::Error("The audio source on '" + gameObject().name + "' was asked to play but has no clip.");
    return;
  }
  Begin_Main(false);
}

void Audio_Source::Begin_Main(bool waitForStart) {
  // The old voice must be stopped while its id is still known. One-shots carry on, and clearing
  // the pause below releases them too.
  if (hasMain && mainVoice.id != 0) Audio_System::Get().Backend().Stop(mainVoice.id);
  mainVoice = Voice{};
  mainVoice.clip = clip;
  mainVoice.waitForStart = waitForStart;
  hasMain = true;
  paused = false;
  Sound();
}

void Audio_Source::Play_One_Shot(const Audio_Clip_Ref& oneShot, float volumeScale) {
  if (!Is_Active_And_Enabled()) return;
  if (!oneShot) {
    Log::Error("The audio source on '" + gameObject().name + "' was asked to play a one-shot without a clip.");
    return;
  }
  Voice v;
  v.clip = oneShot;
  // A scale that is not finite counts as 1 and a negative one as 0; there is no upper limit, so 2
  // doubles the gain.
  v.volumeScale = std::max(0.0f, Finite_Or(volumeScale, 1.0f));
  oneShots.push_back(std::move(v));
  Sound();
}

void Audio_Source::Stop() {
  if (!Has_Voices()) return;
  Audio_Backend& backend = Audio_System::Get().Backend();
  if (hasMain && mainVoice.id != 0) backend.Stop(mainVoice.id);
  for (const Voice& v : oneShots)
    if (v.id != 0) backend.Stop(v.id);
  Forget_Voices();
}

void Audio_Source::Pause() { paused = true; }
void Audio_Source::Unpause() { paused = false; }

double Audio_Source::Playback_Time() const {
  if (!hasMain || mainVoice.id == 0) return 0.0;
  return Audio_System::Get().Backend().Position(mainVoice.id);
}

void Audio_Source::Sound() {
  if (registered) return;
  registered = true;
  Audio_System::Get().Add(*this);
}

void Audio_Source::Forget_Voices() {
  hasMain = false;
  mainVoice = Voice{};
  oneShots.clear();
  paused = false;
  // Stays registered until the audio system's next pass drops it, so a
  // source stopped and played again in one frame is not listed twice.
}

bool Audio_Source::Mix_Frame(Audio_Backend& backend) {
  if (hasMain && !Sync(mainVoice, loop, backend)) {
    hasMain = false;
    mainVoice = Voice{};
  }
  std::erase_if(oneShots, [&](Voice& v) { return !Sync(v, false, backend); });
  if (!Has_Voices()) {
    // Without this, a later one-shot would begin paused. Clearing the registration goes with
    // returning false, on which the caller drops the source, so Sound can add it again.
    paused = false;
    registered = false;
    return false;
  }
  return true;
}

// Returns false when the voice should be forgotten: it has ended, or the backend gave no id for
// it. Id 0 skips the alive test, which would otherwise discard a voice before it was ever started.
bool Audio_Source::Sync(Voice& voice, bool isLooping, Audio_Backend& backend) {
  if (voice.id != 0 && !backend.Is_Alive(voice.id)) return false;
  if (voice.id == 0 && voice.waitForStart && !Has_Started()) return true;
  const Voice_Mix mix = Mix_For(voice, isLooping);
  if (voice.id == 0) {
    voice.id = backend.Start(voice.clip, mix);
    voice.sent = mix;
    return voice.id != 0;
  }
  // The backend hears only of changes, pausing included, since Pause just sets a flag that Mix_For
  // copies.
  if (mix != voice.sent) {
    backend.Set_Mix(voice.id, mix);
    voice.sent = mix;
  }
  return true;
}

Voice_Mix Audio_Source::Mix_For(const Voice& voice, bool isLooping) const {
  Voice_Mix mix;
  float gain = std::clamp(Finite_Or(volume, 0.0f), 0.0f, 1.0f) * voice.volumeScale;
  if (outputGroup) gain *= outputGroup->Gain();
  gain *= Audio_Listener::Volume();

  const float blend = std::clamp(Finite_Or(spatialBlend, 0.0f), 0.0f, 1.0f);
  const Audio_Listener* listener = Audio_Listener::Active();
  if (blend > 0 && listener) {
    const Transform& ears = listener->transform();
    // Undoing the listener's rotation turns the world offset into its own frame, as Voice_Mix
    // expects.
    const Vec3 offset = glm::inverse(ears.Rotation()) * (transform().Position() - ears.Position());
    const float distance = glm::length(offset);
    // The floor avoids dividing by zero, and the next line keeps the clamp's bounds in order.
    const float nearest = std::max(0.01f, Finite_Or(minDistance, 1.0f));
    const float farthest = std::max(nearest, Finite_Or(maxDistance, 500.0f));
    // With nearest 2 and farthest 50, a distance of 8 gives 2 / 8 = 0.25, and 100 is held at 2 /
    // 50 = 0.04. At blend 0.5 the 0.25 becomes 1 - 0.75 * 0.5 = 0.625.
    const float attenuation = nearest / std::clamp(distance, nearest, farthest);
    gain *= 1.0f + (attenuation - 1.0f) * blend;
    // A sound right at the listener has no usable direction and stays centred.
    if (distance > 1e-4f) mix.direction = offset / distance * blend;
  }

  mix.gain = gain;
  mix.pitch = std::clamp(Finite_Or(pitch, 1.0f), kMin_Pitch, kMax_Pitch);
  mix.loop = isLooping;
  mix.paused = paused;
  return mix;
}

}  // namespace sortie
