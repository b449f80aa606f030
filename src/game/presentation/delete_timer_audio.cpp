/*
 * Gives the audio source a random pitch within pitchRange after the base class's Awake; without a
 * source it logs an error and stops there.
 */
#include "game/presentation/delete_timer_audio.h"

#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/object/game_object.h"

namespace sortie {

void Delete_Timer_Audio_CS::Awake() {
  Delete_Timer_Base_CS::Awake();
  if (!audioSource) {
    Log::Error("Delete_Timer_Audio_CS: 'audioSource' is not set on '" + gameObject().name + "'.");
    return;
  }
  audioSource->pitch = Random::Range(pitchRange.x, pitchRange.y);
}

}  // namespace sortie
