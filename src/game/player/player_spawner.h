#pragma once
// The one object of a mission scene that creates the player's aircraft at its
// own position and rotation, charges the sortie's cost and gives it back when
// the mission is restarted or left for the menu.
#include <memory>

#include "game/core/instance_slot.h"
#include "game/core/player_data.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"

namespace sortie {

class Player_Spawner_CS : public Behaviour {
 public:
  // The same aircraft list as the menu's aircraft selector.
  std::shared_ptr<const Player_Data_Base> playerDataBase;

  // Root of the aircraft created last. The player counts as present only
  // while it exists and is not tagged "Finish".
  static inline Instance_Slot<Transform> Player_Transform;
  // The spawner of the current scene; empty once its scene is gone.
  static inline Instance_Slot<Player_Spawner_CS> Instance;

  // Gives back the cost of the chosen aircraft. A scene refunds at most once,
  // however many controls ask for it before it is left.
  void Return_Cost();

  // Empties the static slots (tests).

 protected:
  void Awake() override;

 private:
  bool costReturned = false;
};

}  // namespace sortie
