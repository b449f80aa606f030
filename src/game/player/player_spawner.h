#pragma once
// Puts the player's aircraft into a mission, as a child placed where this
// object stands. It takes the aircraft's price as the scene starts, brings a
// fresh aircraft after each continue, and refunds the price when the player
// restarts or goes back to the menu.
#include <memory>

#include "game/core/instance_slot.h"
#include "game/core/player_data.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"
#include "platform/routine/routine.h"

namespace sortie {

class Player_Spawner_CS : public Behaviour {
 public:
  // The menu's aircraft list, shared.
  std::shared_ptr<const Player_Data_Base> playerDataBase;
  // The aircraft flown when the scene was opened without the menu's choice.
  int defaultPlayerIndex = 3;
  double respawnDelay = 0.5;  // seconds of game time before a continue's aircraft

  static constexpr int kMax_Points = 9999999;

  // Root of the aircraft created last. The player counts as present only
  // while it exists and is not tagged "Finish".
  static inline Instance_Slot<Transform> Player_Transform;
  // The spawner of the current scene; empty once its scene is gone.
  static inline Instance_Slot<Player_Spawner_CS> Instance;

  // Replaces the wreck of the last aircraft with a new one. A live aircraft
  // is left alone: there is never a second one.
  void Spawn();
  // A new aircraft `respawnDelay` seconds from now; a call while one is on
  // its way is ignored.
  void Respawn_Timer();
  // Gives back what this scene charged, once, and never after the sortie
  // has ended (the result settles the points then).
  void Return_Cost();

  int Charged_Points() const { return chargedPoints; }
  bool Is_Respawn_Pending() const { return respawnPending; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  Routine Wait_And_Spawn();
  // The chosen aircraft's entry, or null (with its error line) when the list
  // cannot give one.
  const Player_Data* Selected_Aircraft() const;
  void Choose_Default_Aircraft();

  int chargedPoints = 0;
  bool charged = false;
  bool costReturned = false;
  bool respawnPending = false;
};

}  // namespace sortie
