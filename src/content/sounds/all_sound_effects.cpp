/*
 * Gathers the sound effects into one fixed table, so a caller can walk them without knowing each
 * function. An entry holds only a name, two function pointers and the loop flag, so fetching the
 * table synthesises nothing. Sound is made when a caller invokes an entry: make leads to the
 * shared clip, build to a new one.
 */
#include "content/sounds/sound_builders.h"
#include "content/sounds/sound_effects.h"

namespace sortie::content {

std::span<const Named_Sound> All_Sound_Effects() {
  // Static because the returned span only points at this array. Entries follow the field order of
  // Named_Sound and the order of the header, and an effect left out here is missed by whoever
  // walks the table.
  static const Named_Sound sounds[] = {
      {"Engine_Loop", Engine_Loop_Sound, Build_Engine_Loop_Sound, true},
      {"Gun", Gun_Sound, Build_Gun_Sound, false},
      {"Cannon", Cannon_Sound, Build_Cannon_Sound, false},
      {"Near_Miss", Near_Miss_Sound, Build_Near_Miss_Sound, false},
      {"Overheat_Alarm", Overheat_Alarm_Sound, Build_Overheat_Alarm_Sound, false},
      {"Explosion", Explosion_Sound, Build_Explosion_Sound, false},
      {"Hit", Hit_Sound, Build_Hit_Sound, false},
      {"Splash", Splash_Sound, Build_Splash_Sound, false},
      {"UI_Click", UI_Click_Sound, Build_UI_Click_Sound, false},
      {"UI_Confirm", UI_Confirm_Sound, Build_UI_Confirm_Sound, false},
      {"UI_Back", UI_Back_Sound, Build_UI_Back_Sound, false},
      {"UI_Change", UI_Change_Sound, Build_UI_Change_Sound, false},
      {"Window_Open", Window_Open_Sound, Build_Window_Open_Sound, false},
      {"Warning", Warning_Sound, Build_Warning_Sound, false},
      {"Scored", Scored_Sound, Build_Scored_Sound, false},
      {"Count", Count_Sound, Build_Count_Sound, false},
      {"Unlocked", Unlocked_Sound, Build_Unlocked_Sound, false},
      {"Achievement_New", Achievement_New_Sound, Build_Achievement_New_Sound, false},
      {"Achievement_Stay", Achievement_Stay_Sound, Build_Achievement_Stay_Sound, false},
      {"Achievement_Failed", Achievement_Failed_Sound, Build_Achievement_Failed_Sound, false},
      {"Achievement_Completed", Achievement_Completed_Sound, Build_Achievement_Completed_Sound, false},
      {"Mission_Completed", Mission_Completed_Sound, Build_Mission_Completed_Sound, false},
      {"Mission_Failed", Mission_Failed_Sound, Build_Mission_Failed_Sound, false},
  };
  return sounds;
}

}  // namespace sortie::content
