/*
 * Adds an audio source to an object and routes it to the "SE" group when a main mixer exists.
 */
#include "content/sounds/effect_source.h"

#include "platform/audio/audio_mixer.h"

namespace sortie::content {

Audio_Source& Add_Effect_Source(Game_Object& object) {
  Audio_Source& source = object.Add_Component<Audio_Source>();
  // Without a main mixer the source keeps its default output group.
  if (const auto& mixer = Audio_Mixer::Main()) source.outputGroup = mixer->Find_Group("SE");
  return source;
}

}  // namespace sortie::content
