/*
 * Writes a mission's objective and its running progress into two text fields, in Japanese or
 * English. Start fixes the language and writes the objective once; Refresh, called from Start and
 * then from Update, polls the score manager and rebuilds the progress line. Objective and Progress
 * work from their arguments alone and do not touch the scene.
 */
#include "game/hud/mission_status.h"

#include "game/core/general_settings.h"
#include "game/mission/score_manager.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"

namespace sortie {

std::string UI_Mission_Status_CS::Objective(bool countdown, int targetScore, bool ja) {
  if (!countdown) return ja ? "敵をすべて撃破せよ" : "Destroy every enemy";
  if (targetScore <= 0) return ja ? "時間切れまで戦い抜け" : "Hold out until time runs out";
  const std::string points = std::to_string(targetScore);
  return ja ? "時間切れまでに" + points + "点を獲得せよ" : "Score " + points + " before time runs out";
}

std::string UI_Mission_Status_CS::Progress(bool countdown, int targetScore, long long killPoints, int enemiesLeft,
                                           bool ja) {
  if (!countdown) return (ja ? "残りの敵 " : "Enemies left ") + std::to_string(enemiesLeft);
  std::string line = (ja ? "スコア " : "Score ") + std::to_string(killPoints);
  // With 300 points and a target of 500 the line reads "Score 300 / 500"; without a target it ends
  // at "Score 300".
  if (targetScore > 0) line += " / " + std::to_string(targetScore);
  return line;
}

void UI_Mission_Status_CS::Start() {
  // Read before either line is built, as both use it, and not read again: a language change after
  // Start does not reach these texts.
  japanese = General_Settings_CS::Is_Japanese();
  const Score_Manager_CS* score = Score_Manager_CS::Instance.Get();
  if (!score) {
    // Nothing to report on: a scene without a referee shows no lines.
    if (objectiveText) objectiveText->text.clear();
    if (countText) countText->text.clear();
    return;
  }
  if (objectiveText) objectiveText->text = Objective(score->useTimeLimit, score->targetScore, japanese);
  Refresh();
}

void UI_Mission_Status_CS::Update() { Refresh(); }

// The text is set only when a number changes, so its glyphs are not laid out
// again every frame.
void UI_Mission_Status_CS::Refresh() {
  const Score_Manager_CS* score = Score_Manager_CS::Instance.Get();
  if (!score || !countText) return;
  const long long points = score->Kill_Points();
  const int enemies = score->Enemies_Left();
  // shownOnce forces the first write, since 0 points and 0 enemies would match the initial values
  // and leave the scene's own text standing. A change of targetScore or useTimeLimit alone does
  // not redraw the line.
  if (shownOnce && points == shownPoints && enemies == shownEnemies) return;
  shownOnce = true;
  shownPoints = points;
  shownEnemies = enemies;
  countText->text = Progress(score->useTimeLimit, score->targetScore, points, enemies, japanese);
}

}  // namespace sortie
