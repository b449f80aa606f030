#include "game/mission/score_manager.h"

#include <algorithm>

#include "game/core/game_controller.h"
#include "game/core/general_settings.h"
#include "game/enemy/npc_id.h"
#include "platform/time/time.h"

namespace sortie {
namespace {

using Pause_Handler = Game_Controller_CS::Bool_Event::Handler;

// Takes out one occurrence; true when there was one.
bool Remove_One(std::vector<int>& list, int value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

void Score_Manager_CS::Awake() { Instance = this; }

void Score_Manager_CS::On_Enable() {
  Game_Controller_CS::Pause_Event.Add(Pause_Handler::Bind<&Score_Manager_CS::Pause>(this));
}

void Score_Manager_CS::On_Disable() {
  Game_Controller_CS::Pause_Event.Remove(Pause_Handler::Bind<&Score_Manager_CS::Pause>(this));
}

void Score_Manager_CS::Set_Enemy() {
  if (!useTimeLimit) ++enemyCount;
}

void Score_Manager_CS::Player_Boost() {
  if (!Is_Finished) tempScoreData.boostTime += Time::Delta_Time();
}

void Score_Manager_CS::Bullet_Shot() {
  if (!Is_Finished) ++tempScoreData.shotCount;
}

// Hits of one salvo count alternately (first yes, second no, third yes), so
// a salvo from two guns counts at most once.
void Score_Manager_CS::Bullet_Hit(int bornFrame) {
  if (Is_Finished) return;
  const Option_Data& options = General_Settings_CS::Current_Option_Data;
  if (options.Enable_Reticle) tempScoreData.reticleUsageCount = 1;
  if (options.Enable_Radar) tempScoreData.radarUsageCount = 1;
  if (Remove_One(hitBulletList, bornFrame)) return;
  hitBulletList.push_back(bornFrame);
  ++tempScoreData.hitCount;
}

// Also after the end, so the list only ever holds salvos still in the air.
void Score_Manager_CS::Bullet_Destroyed(int bornFrame) { Remove_One(hitBulletList, bornFrame); }

void Score_Manager_CS::Set_Score(const NPC_ID_Prop& idProp, float bulletFlyingDist) {
  if (Is_Finished) return;
  if (!tempScoreData.Kills_Dic.contains(idProp.Name)) {
    tempScoreData.Kills_Dic[idProp.Name] = 0;
    tempScoreData.Points_Dic[idProp.Name] = idProp.Points;
  }
  ++tempScoreData.Kills_Dic[idProp.Name];
  if (bulletFlyingDist > tempScoreData.shotDist) tempScoreData.shotDist = bulletFlyingDist;
  if (useTimeLimit) return;
  --enemyCount;
  if (enemyCount == 0) Mission_Finished(true);
}

void Score_Manager_CS::Pause(bool paused) { isPaused = paused; }

void Score_Manager_CS::Mission_Finished(bool isCompleted) {
  (void)isCompleted;  // the mission result will take it, with the statistics
  Is_Finished = true;
  isEnded = true;
}

}  // namespace sortie
