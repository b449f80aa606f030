/*
 * Reports the fade and the sound levels as they stand at the moment of the call. The fade is a
 * bare number, while the audio field is always an object whose parts may be null.
 */
#include "app/runner/game_trace_presentation.h"

#include "game/presentation/fade_control.h"
#include "game/presentation/sound_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"

namespace sortie::runner {

using Json = nlohmann::ordered_json;

Json Fade_Field() {
  const UI_Fade_Control_CS* fader = UI_Fade_Control_CS::Instance.Get();
  if (!fader) return nullptr;
  return fader->Alpha();
}

Json Audio_Fields() {
  Json audio;
  audio["listenerVolume"] = Audio_Listener::Volume();
  for (const char* group : {"BGM", "SE"}) {
    float decibels = 0;
    const auto& mixer = Audio_Mixer::Main();
    // Get_Float fills decibels before the choice is made, so the value is used only after a
    // successful read. No mixer, or a failed read, gives null.
    audio[group] = mixer && mixer->Get_Float(group, decibels) ? Json(decibels) : Json(nullptr);
  }
  const Sound_Manager_CS* music = Sound_Manager_CS::Instance.Get();
  const Audio_Source* loudest = music ? music->Loudest_Source() : nullptr;
  if (loudest && loudest->clip) {
    audio["music"] = {{"clip", loudest->clip->Name()}, {"volume", loudest->volume}};
  } else {
    audio["music"] = nullptr;
  }
  return audio;
}

}  // namespace sortie::runner
