#pragma once
// The menu's scoreboard panel, hidden until the mission selector's Score
// button opens it (Menu_Scoreboard_CS::Open_Scoreboard), laid out for a phone
// in landscape in both languages. Its canvas object is "Scoreboard_Canvas";
// the rows are "Cleared_Row", "No_Continue_Row", "No_Boost_Row",
// "No_Reticle_Row", "No_Radar_Row", "Hit_Rate_Row", "Shot_Dist_Row", each with
// a "Name_Text" and a "Value_Text" ("Cleared_Row" also the
// "Cleared_Difficulty_Text" of its best clear's level); the panel closes
// with "Close_Button".
#include "platform/scene/scene.h"

namespace sortie {
class Menu_Scoreboard_CS;
}

namespace sortie::content {

Menu_Scoreboard_CS& Build_Scoreboard_Panel(Scene& scene);

}  // namespace sortie::content
