#pragma once
// The referee of one sortie: counts the enemies still to be destroyed, keeps
// the sortie's statistics and says when the sortie is over. While
// Is_Finished is set, bullets deal no damage and nothing more is counted.
#include <vector>

#include "game/core/instance_slot.h"
#include "game/mission/score_data.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

struct NPC_ID_Prop;

class Score_Manager_CS : public Behaviour {
 public:
  // A time-limited mission runs a countdown and kills never end it.
  bool useTimeLimit = false;
  float limitTime = 180;

  // The sortie is over, or the continue window is open.
  bool Is_Finished = false;
  // The sortie has ended, completed or failed, and will not go on.
  bool Is_Ended() const { return isEnded; }

  // The score manager of the current scene; empty once its scene is gone.
  static inline Instance_Slot<Score_Manager_CS> Instance;

  // One more enemy to destroy (not counted in a time-limited mission).
  void Set_Enemy();
  // Called every frame in which the aircraft boosts.
  void Player_Boost();
  // Once per salvo, not per bullet.
  void Bullet_Shot();
  // A bullet of the salvo fired in frame `bornFrame` struck an enemy.
  void Bullet_Hit(int bornFrame);
  // A bullet of that salvo reached the end of its life.
  void Bullet_Destroyed(int bornFrame);
  // An enemy was destroyed by a bullet that flew `bulletFlyingDist` metres.
  void Set_Score(const NPC_ID_Prop& idProp, float bulletFlyingDist);
  void Pause(bool isPaused);

  const Score_Data& Current_Score_Data() const { return tempScoreData; }
  int Enemy_Count() const { return enemyCount; }
  const std::vector<int>& Hit_Bullet_List() const { return hitBulletList; }


 protected:
  void Awake() override;
  void On_Enable() override;
  void On_Disable() override;

 private:
  void Mission_Finished(bool isCompleted);

  Score_Data tempScoreData;
  int enemyCount = 0;
  // Birth frames of salvos with a counted hit whose next hit only clears it.
  std::vector<int> hitBulletList;
  bool isPaused = false;
  bool isEnded = false;
};

}  // namespace sortie
