#pragma once
// A ship's hull. The ship goes down when its hull gives out or when its last
// turret falls, whichever comes first, and books one kill either way: it
// stops on its path, plays its sinking animation with the fire of its own
// explosion and puts out the fires of its turrets.
#include <vector>

#include "game/enemy/damage_control_base.h"
#include "platform/object/ref.h"

namespace sortie {

class NPC_Damage_Control_Ship_CS : public NPC_Damage_Control_Base_CS {
 public:
  // Called by a turret of this ship when it is destroyed, with the fire it
  // left (may be empty).
  void Turret_Destroyed(Ref<Game_Object> explosionObject, float bulletFlyingDist);

  int Turret_Count() const { return turetNum; }

 protected:
  void Start() override;
  void Destroyed() override;

 private:
  int turetNum = 0;
  std::vector<Ref<Game_Object>> explosionObjectList;
};

}  // namespace sortie
