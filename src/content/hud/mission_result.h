#pragma once
// The result screen of a mission, laid out for a phone held in landscape
// (720 canvas units of height): the finished message at the top, the
// achievements window and then the score window below it. Objects keep
// stable names for scripted clicks and traces: "Next_Button",
// "Menu_Button", "Retry_Button", "Finished_Message_Text",
// "Achievements_Subtotal_Text", "Score_Subtotal_Text", "Score_Total_Text",
// "Difficulty_Text",
// the seven "<flag>_Name_Text" (Is_Cleared, No_Continue, ...) with their
// "<flag>_Value_Text", and the rows "Name_Cell_<n>", "Points_Cell_<n>",
// "Kills_Cell_<n>".
#include <vector>

#include "platform/scene/scene.h"

namespace sortie {
class Canvas;
class Mission_Finished_CS;
}  // namespace sortie

namespace sortie::content {

// A canvas of its own over the HUD; `hudCanvases` are hidden when it starts.
Mission_Finished_CS& Build_Mission_Result(Scene& scene, const std::vector<Canvas*>& hudCanvases);

}  // namespace sortie::content
