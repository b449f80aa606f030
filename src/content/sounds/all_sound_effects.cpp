#include "content/sounds/sound_effects.h"

namespace sortie::content {

std::span<const Named_Sound> All_Sound_Effects() {
  static const Named_Sound sounds[] = {
      {"Engine_Loop", Engine_Loop_Sound, true},
      {"Gun", Gun_Sound, false},
      {"Cannon", Cannon_Sound, false},
      {"Near_Miss", Near_Miss_Sound, false},
      {"Overheat_Alarm", Overheat_Alarm_Sound, false},
      {"Explosion", Explosion_Sound, false},
      {"Hit", Hit_Sound, false},
      {"Splash", Splash_Sound, false},
      {"UI_Click", UI_Click_Sound, false},
      {"UI_Confirm", UI_Confirm_Sound, false},
      {"UI_Back", UI_Back_Sound, false},
      {"UI_Change", UI_Change_Sound, false},
      {"Window_Open", Window_Open_Sound, false},
      {"Warning", Warning_Sound, false},
      {"Scored", Scored_Sound, false},
      {"Count", Count_Sound, false},
      {"Unlocked", Unlocked_Sound, false},
      {"Achievement_New", Achievement_New_Sound, false},
      {"Achievement_Stay", Achievement_Stay_Sound, false},
      {"Achievement_Failed", Achievement_Failed_Sound, false},
      {"Achievement_Completed", Achievement_Completed_Sound, false},
      {"Mission_Completed", Mission_Completed_Sound, false},
      {"Mission_Failed", Mission_Failed_Sound, false},
  };
  return sounds;
}

}  // namespace sortie::content
