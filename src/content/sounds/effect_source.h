#pragma once
// Every sound effect of the game goes through the mixer's "SE" group, so the
// options' sound switch and volume reach it; music goes through "BGM".
#include "platform/audio/audio_source.h"
#include "platform/object/game_object.h"

namespace sortie::content {

Audio_Source& Add_Effect_Source(Game_Object& object);

}  // namespace sortie::content
