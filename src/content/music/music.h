#pragma once
// The game's music: seamless stereo loops at 44.1 kHz, synthesised from a
// small score the first time each is asked for (about a tenth of a second
// each) and kept. Route them through the mixer's "BGM" group.
#include <span>

#include "platform/audio/audio_clip.h"

namespace sortie::content {

Audio_Clip_Ref Menu_Music();               // calm and hopeful, D major
Audio_Clip_Ref Mission_Music();            // driving, E minor
Audio_Clip_Ref Mission_Completed_Music();  // triumphant, C major
Audio_Clip_Ref Mission_Failed_Music();     // sombre, A minor

struct Named_Music {
  const char* name;
  Audio_Clip_Ref (*make)();   // the shared clip
  Audio_Clip_Ref (*build)();  // a fresh deferred clip, for measuring
};
std::span<const Named_Music> All_Music();

}  // namespace sortie::content
