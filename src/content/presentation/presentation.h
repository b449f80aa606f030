#pragma once
// What presents a scene: the full-screen fade it opens and closes behind,
// and the sound manager with its two music sources on the mixer's "BGM".
#include "platform/audio/audio_clip.h"
#include "platform/scene/scene.h"

namespace sortie {
class Sound_Manager_CS;
class UI_Fade_Control_CS;
}  // namespace sortie

namespace sortie::content {

// A canvas above every other with one black image over the whole screen
// that lets touches through to the controls below.
UI_Fade_Control_CS& Add_Scene_Fader(Scene& scene);

// Music on two looping sources routed through "BGM"; no end pieces when
// they are not given (a menu).
Sound_Manager_CS& Add_Sound_Manager(Scene& scene, Audio_Clip_Ref mainBGM, Audio_Clip_Ref completedBGM = nullptr,
                                    Audio_Clip_Ref failedBGM = nullptr);

// The fader and the mission's music with its completion and failure pieces.
void Add_Mission_Presentation(Scene& scene);

}  // namespace sortie::content
