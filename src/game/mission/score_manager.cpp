#include "game/mission/score_manager.h"

#include <algorithm>

#include "game/core/pause_subscription.h"
#include "game/core/general_settings.h"
#include "game/enemy/npc_id.h"
#include "game/enemy/npc_spawner.h"
#include "game/mission/continue_manager.h"
#include "game/mission/mission_finished.h"
#include "game/mission/number_text.h"
#include "game/player/player_spawner.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/time/frame_timer.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sortie {
namespace {

const Vec4 kTime_Up_Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

bool Remove_One(std::vector<int>& list, int value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void Set_Text(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

void Score_Manager_CS::Awake() { Instance = this; }

void Score_Manager_CS::On_Enable() {
  Join_Pause_Event<&Score_Manager_CS::Pause>(this);
}

void Score_Manager_CS::On_Disable() {
  Leave_Pause_Event<&Score_Manager_CS::Pause>(this);
}

// A mission scene is always the mission being flown, whether the menu opened
// it or it was opened directly, so the selection follows the scene.
void Score_Manager_CS::Start() {
  thisAudioSource = gameObject().Get_Component<Audio_Source>();
  tempScoreData.targetScore = useTimeLimit ? std::max(0, targetScore) : 0;
  const std::string& sceneName = gameObject().scene().Name();
  General_Settings_CS::Find_Or_Add_Scene_Record(sceneName);
  General_Settings_CS::Selected_Scene_Name = sceneName;
  if (useTimeLimit) {
    currentTime = limitTime;
    if (timeText) timeText->gameObject().Set_Active(true);
    Show_Time(currentTime);
  } else if (timeText) {
    timeText->gameObject().Set_Active(false);
  }
}

void Score_Manager_CS::Update() {
  if (isPaused || !useTimeLimit || Is_Finished) return;
  currentTime -= Time::Delta_Time();
  // Over within the wait rule's microsecond of 0.
  if (currentTime > Frame_Timer::kTolerance) {
    Show_Time(currentTime);
    return;
  }
  currentTime = 0;
  Show_Time(0);
  Show_Message(kTime_Up_Color, "Time is up!", Fixed_Text(limitTime, 2) + " sec");
  Mission_Finished(true);
}

void Score_Manager_CS::Show_Time(double seconds) { Set_Text(timeText, Fixed_Text(seconds, 2) + " sec"); }

void Score_Manager_CS::Show_Message(Vec4 tint, const std::string& line1, const std::string& line2) {
  if (messageText) messageText->color = tint;
  if (messageDistText) messageDistText->color = tint;
  if (messageImage) messageImage->color = tint;
  Set_Text(messageText, line1);
  Set_Text(messageDistText, line2);
  if (messageAnimation) messageAnimation->Play();
  if (thisAudioSource && scoredSound) thisAudioSource->Play_One_Shot(scoredSound);
}

void Score_Manager_CS::Set_Enemy() {
  if (!useTimeLimit) ++enemyCount;
}

void Score_Manager_CS::Add_Spawner(NPC_Spawner_CS& spawner) {
  for (const Ref<NPC_Spawner_CS>& known : spawners)
    if (known.Get() == &spawner) return;
  spawners.emplace_back(spawner);
}

int Score_Manager_CS::Units_To_Come() const {
  int units = 0;
  for (const Ref<NPC_Spawner_CS>& spawner : spawners)
    if (spawner) units += spawner->Units_To_Come();
  return units;
}

int Score_Manager_CS::Enemies_Left() const {
  if (useTimeLimit) return 0;
  return std::max(0, enemyCount) + Units_To_Come();
}

// A kill that empties the sky while a spawner still owes units only clears
// the way for them.
bool Score_Manager_CS::All_Enemies_Down() const { return !useTimeLimit && enemyCount <= 0 && Units_To_Come() == 0; }

void Score_Manager_CS::Player_Boost() {
  if (!Is_Finished) tempScoreData.boostTime += Time::Delta_Time();
}

void Score_Manager_CS::Bullet_Shot() {
  if (!Is_Finished) ++tempScoreData.shotCount;
}

// A salvo counts one hit however many of its bullets strike, so the hit rate
// stays a share of the salvos fired.
void Score_Manager_CS::Bullet_Hit(int bornFrame) {
  if (Is_Finished) return;
  const Option_Data& options = General_Settings_CS::Current_Option_Data;
  if (options.Enable_Reticle) tempScoreData.reticleUsageCount = 1;
  if (options.Enable_Radar) tempScoreData.radarUsageCount = 1;
  if (std::find(hitBulletList.begin(), hitBulletList.end(), bornFrame) != hitBulletList.end()) return;
  hitBulletList.push_back(bornFrame);
  ++tempScoreData.hitCount;
}

// Also after the end, so the list only ever holds salvos still in the air.
void Score_Manager_CS::Bullet_Destroyed(int bornFrame) { Remove_One(hitBulletList, bornFrame); }

void Score_Manager_CS::Set_Score(const NPC_ID_Prop& idProp, float bulletFlyingDist) {
  if (isEnded) return;
  // A unit that goes down while the continue window is open is gone all the
  // same: it leaves the count, though it earns no message and no points.
  // An uncounted unit was never in the count, so its kill cannot end the
  // sortie.
  const bool counted = idProp.Counted;
  if (!useTimeLimit && counted) --enemyCount;
  if (Is_Finished) {
    if (counted && All_Enemies_Down()) lastKillWhileFinished = true;
    return;
  }

  Vec4 tint{0, 0, 0, 0};
  switch (idProp.Type) {
    case Unit_Type::Air:
    case Unit_Type::Ace: tint = airColor; break;
    case Unit_Type::Ground: tint = groundColor; break;
    case Unit_Type::Sea: tint = seaColor; break;
  }
  if (!tempScoreData.Kills_Dic.contains(idProp.Name)) {
    tempScoreData.Kills_Dic[idProp.Name] = 0;
    tempScoreData.Points_Dic[idProp.Name] = idProp.Points;
  }
  const int kills = ++tempScoreData.Kills_Dic[idProp.Name];
  if (bulletFlyingDist > tempScoreData.shotDist) tempScoreData.shotDist = bulletFlyingDist;
  Show_Message(tint, idProp.Name + "  x " + std::to_string(kills), Fixed_Text(bulletFlyingDist, 1) + " m");
  if (counted && All_Enemies_Down()) Mission_Finished(true);
}

void Score_Manager_CS::Player_Dead(Loss_Cause cause) {
  if (Is_Finished) return;
  Is_Finished = true;
  lastLossCause = cause;
  if (Continue_Manager_CS* window = Continue_Manager_CS::Instance.Get()) {
    window->Open_Continue_Canvas(tempScoreData);
    return;
  }
  // Without the window the player could never go on: end it here.
  Log::Error("Score_Manager_CS: the scene has no Continue_Manager_CS; the sortie ends as failed.");
  Mission_Finished(false);
}

// Only while the continue window waits for a choice, so a second press (or a
// late one) neither counts a second continue nor revives an ended sortie.
void Score_Manager_CS::Respawn() {
  if (!Is_Finished || isEnded) return;
  ++tempScoreData.continueCount;
  Is_Finished = false;
  if (Player_Spawner_CS* spawner = Player_Spawner_CS::Instance.Get()) {
    spawner->Respawn_Timer();
  } else {
    Log::Error("Score_Manager_CS: the scene has no Player_Spawner_CS; no aircraft follows the continue.");
  }
  // The last units went down while the window was open.
  if (lastKillWhileFinished && All_Enemies_Down()) Mission_Finished(true);
}

void Score_Manager_CS::Give_Up() {
  if (!Is_Finished || isEnded) return;
  Mission_Finished(false);
}

void Score_Manager_CS::Pause(bool paused) { isPaused = paused; }

void Score_Manager_CS::Mission_Finished(bool completed) {
  if (isEnded) return;
  Is_Finished = true;
  isEnded = true;
  isCompleted = completed;
  const char* outcome = completed ? "Mission Completed" : "Mission Failed";
  Log::Info(gameObject().scene().Name() + ": " + outcome + ".");
  if (auto* result = gameObject().scene().Find_Object_Of_Type<Mission_Finished_CS>())
    result->Mission_Finished(completed, tempScoreData);
}

}  // namespace sortie
