#pragma once
// Each piece as a fresh deferred clip on every call, for measuring how long
// making it takes; the game uses the shared clips of music.h.
#include "platform/audio/audio_clip.h"

namespace sortie::content {

Audio_Clip_Ref Build_Mission_Completed_Music();
Audio_Clip_Ref Build_Mission_Failed_Music();
Audio_Clip_Ref Build_Menu_Music();
Audio_Clip_Ref Build_Mission_Music();

}  // namespace sortie::content
