#pragma once
// Each effect made afresh on every call, for measuring how long making it
// takes; the game uses the shared clips of sound_effects.h.
#include "platform/audio/audio_clip.h"

namespace sortie::content {

Audio_Clip_Ref Build_Near_Miss_Sound();
Audio_Clip_Ref Build_Overheat_Alarm_Sound();
Audio_Clip_Ref Build_Warning_Sound();
Audio_Clip_Ref Build_Engine_Loop_Sound();
Audio_Clip_Ref Build_Explosion_Sound();
Audio_Clip_Ref Build_Hit_Sound();
Audio_Clip_Ref Build_Splash_Sound();
Audio_Clip_Ref Build_Scored_Sound();
Audio_Clip_Ref Build_Count_Sound();
Audio_Clip_Ref Build_Unlocked_Sound();
Audio_Clip_Ref Build_Achievement_New_Sound();
Audio_Clip_Ref Build_Achievement_Stay_Sound();
Audio_Clip_Ref Build_Achievement_Failed_Sound();
Audio_Clip_Ref Build_Achievement_Completed_Sound();
Audio_Clip_Ref Build_Mission_Completed_Sound();
Audio_Clip_Ref Build_Mission_Failed_Sound();
Audio_Clip_Ref Build_UI_Click_Sound();
Audio_Clip_Ref Build_UI_Confirm_Sound();
Audio_Clip_Ref Build_UI_Back_Sound();
Audio_Clip_Ref Build_UI_Change_Sound();
Audio_Clip_Ref Build_Window_Open_Sound();
Audio_Clip_Ref Build_Gun_Sound();
Audio_Clip_Ref Build_Cannon_Sound();

}  // namespace sortie::content
