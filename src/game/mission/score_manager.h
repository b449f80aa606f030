#pragma once
// The referee of one sortie: counts the enemies still to be destroyed, runs
// the countdown of a time-limited mission, keeps the sortie's statistics,
// shows the kill message and says when the sortie is over. While
// Is_Finished is set, bullets deal no damage and nothing more is counted.
#include <string>
#include <vector>

#include "game/core/instance_slot.h"
#include "game/mission/score_data.h"
#include "game/player/loss_cause.h"
#include "platform/audio/audio_clip.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

struct NPC_ID_Prop;
class NPC_Spawner_CS;
class Animation;
class Audio_Source;
class Image;
class Text;

class Score_Manager_CS : public Behaviour {
 public:
  // A time-limited mission runs a countdown and kills never end it.
  bool useTimeLimit = false;
  float limitTime = 180;
  // Kill points to reach before the time is up for a clear (0: none).
  int targetScore = 0;
  // The HUD's widgets; a scene may leave any of them out (nothing is shown).
  Ref<Text> timeText;         // the countdown, hidden without a time limit
  Ref<Text> messageText;      // kill message, first line: "Name  x N"
  Ref<Text> messageDistText;  // second line: the shot's distance
  Ref<Image> messageImage;    // the message's plate, tinted with it
  Ref<Animation> messageAnimation;
  Vec4 airColor{0.55f, 0.85f, 1.0f, 1.0f};
  Vec4 groundColor{0.75f, 1.0f, 0.45f, 1.0f};
  Vec4 seaColor{0.35f, 0.6f, 1.0f, 1.0f};
  Audio_Clip_Ref scoredSound;

  // The sortie is over, or the continue window is open.
  bool Is_Finished = false;
  // The sortie has ended, completed or failed, and will not go on.
  bool Is_Ended() const { return isEnded; }
  bool Is_Completed() const { return isEnded && isCompleted; }

  // The score manager of the current scene; empty once its scene is gone.
  static inline Instance_Slot<Score_Manager_CS> Instance;

  // One more enemy to destroy (not counted in a time-limited mission).
  void Set_Enemy();
  // A spawner of the scene, whose units still to come keep the sortie going.
  void Add_Spawner(NPC_Spawner_CS& spawner);
  // Called every frame in which the aircraft boosts.
  void Player_Boost();
  // Once per salvo, not per bullet.
  void Bullet_Shot();
  // A bullet of the salvo fired in frame `bornFrame` struck an enemy.
  void Bullet_Hit(int bornFrame);
  // A bullet of that salvo reached the end of its life.
  void Bullet_Destroyed(int bornFrame);
  // An enemy was destroyed by a bullet that flew `bulletFlyingDist` metres
  // (an uncounted one scores but leaves the count alone).
  void Set_Score(const NPC_ID_Prop& idProp, float bulletFlyingDist);
  // The aircraft is lost (and why); opens the continue window.
  void Player_Dead(Loss_Cause cause = Loss_Cause::None);
  // Continue chosen: the sortie goes on and a new aircraft follows.
  void Respawn();
  // Giving up confirmed: the sortie ends as failed.
  void Give_Up();
  void Pause(bool isPaused);

  const Score_Data& Current_Score_Data() const { return tempScoreData; }
  // The sortie's kill points so far.
  long long Kill_Points() const { return tempScoreData.Kill_Points(); }
  int Enemy_Count() const { return enemyCount; }
  // Why the last aircraft counted as lost went down; None before any loss.
  Loss_Cause Last_Loss_Cause() const { return lastLossCause; }
  // Units the spawners will still bring that are not in the count yet.
  int Units_To_Come() const;
  // What must still be destroyed to win: the count and the units to come
  // (0 in a time-limited mission, which counts no enemies).
  int Enemies_Left() const;
  const std::vector<int>& Hit_Bullet_List() const { return hitBulletList; }
  // Seconds left on the countdown (the limit until it starts).
  double Time_Left() const { return currentTime; }

 protected:
  void Awake() override;
  void On_Enable() override;
  void On_Disable() override;
  void Start() override;
  void Update() override;

 private:
  // The one hand-off point at the end of a sortie: the result screen.
  void Mission_Finished(bool isCompleted);
  void Show_Message(Vec4 tint, const std::string& line1, const std::string& line2);
  void Show_Time(double seconds);
  bool All_Enemies_Down() const;

  Ref<Audio_Source> thisAudioSource;
  Score_Data tempScoreData;
  int enemyCount = 0;
  std::vector<Ref<NPC_Spawner_CS>> spawners;
  double currentTime = 180;  // double, so 180 s at 1/60 s ends on frame 10,800
  // Birth frames of salvos that have counted their hit.
  std::vector<int> hitBulletList;
  bool isPaused = false;
  bool isEnded = false;
  bool isCompleted = false;
  bool lastKillWhileFinished = false;
  Loss_Cause lastLossCause = Loss_Cause::None;  // the sortie is won once it goes on
};

}  // namespace sortie
