#pragma once
// The game's sound effects, synthesised. Each is made the first time it is
// asked for and kept, so every caller shares one clip. All are mono at
// 44.1 kHz, peak below full scale; only the engine loops.
#include <span>

#include "platform/audio/audio_clip.h"

namespace sortie::content {

// Flight.
Audio_Clip_Ref
Engine_Loop_Sound();               // a propeller drone that loops without a seam; pitch 1 at cruise, up to 1.5 at boost
Audio_Clip_Ref Gun_Sound();        // one salvo of the machine guns
Audio_Clip_Ref Cannon_Sound();     // a heavy gun or artillery shot
Audio_Clip_Ref Near_Miss_Sound();  // a shell whizzing past the camera
Audio_Clip_Ref Overheat_Alarm_Sound();  // three beeps as the barrels lock out

// Impacts.
Audio_Clip_Ref Explosion_Sound();
Audio_Clip_Ref Hit_Sound();     // a bullet striking metal
Audio_Clip_Ref Splash_Sound();  // a bullet or wreck hitting the water

// Menus and windows.
Audio_Clip_Ref UI_Click_Sound();
Audio_Clip_Ref UI_Confirm_Sound();
Audio_Clip_Ref UI_Back_Sound();
Audio_Clip_Ref UI_Change_Sound();  // paging with the arrows
Audio_Clip_Ref Window_Open_Sound();
Audio_Clip_Ref Warning_Sound();

// Scoring and results.
Audio_Clip_Ref Scored_Sound();    // a kill message
Audio_Clip_Ref Count_Sound();     // one score row counted
Audio_Clip_Ref Unlocked_Sound();  // a mission unlocked
Audio_Clip_Ref Achievement_New_Sound();
Audio_Clip_Ref Achievement_Stay_Sound();
Audio_Clip_Ref Achievement_Failed_Sound();
Audio_Clip_Ref Achievement_Completed_Sound();  // all seven at once
Audio_Clip_Ref Mission_Completed_Sound();      // stinger
Audio_Clip_Ref Mission_Failed_Sound();         // stinger

struct Named_Sound {
  const char* name;
  Audio_Clip_Ref (*make)();   // the shared clip
  Audio_Clip_Ref (*build)();  // made afresh, for measuring
  bool loops;
};
// Every effect above, for tools and tests that go through them all.
std::span<const Named_Sound> All_Sound_Effects();

}  // namespace sortie::content
