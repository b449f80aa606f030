/*
 * Charges for the chosen aircraft once, in Start, and then creates it. Later aircraft come through
 * Respawn_Timer, which waits and calls the same Spawn without charging again. The amount really
 * taken is kept in chargedPoints, so Return_Cost can give back exactly that. Player_Transform
 * holds the current aircraft, and its "Finish" tag decides whether Spawn may replace it.
 */
#include "game/player/player_spawner.h"

#include <algorithm>
#include <string>

#include "game/core/general_settings.h"
#include "game/mission/score_manager.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene.h"

namespace sortie {

void Player_Spawner_CS::Awake() { Instance = this; }

void Player_Spawner_CS::Start() {
  if (General_Settings_CS::Selected_Player_Name.empty()) Choose_Default_Aircraft();
  const Player_Data* aircraft = Selected_Aircraft();
  if (!aircraft) return;
  {
    // The balance is kept within its range, and the charge is what was
    // really taken, so a refund can never make points.
    int& points = General_Settings_CS::Current_Score_Record.Total_Points;
    // With 500 points and a cost of 800, the balance falls to 0 and chargedPoints is 500, so a
    // refund restores 500 and not 800.
    const int before = std::clamp(points, 0, kMax_Points);
    const int cost = std::clamp(aircraft->Cost, 0, kMax_Points);
    points = std::max(0, before - cost);
    chargedPoints = before - points;
    charged = true;
  }
  Spawn();
}

// A scene opened without the menu flies the default aircraft; a short list
// flies its last one.
void Player_Spawner_CS::Choose_Default_Aircraft() {
  if (!playerDataBase || playerDataBase->playerData.empty()) return;  // reported by Selected_Aircraft
  const auto& list = playerDataBase->playerData;
  int index = defaultPlayerIndex;
  if (index < 0 || size_t(index) >= list.size()) {
    Log::Error("Player_Spawner_CS: 'playerDataBase' has " + std::to_string(list.size()) +
               " aircraft, none at 'defaultPlayerIndex' " + std::to_string(index) + "; the last one flies.");
    // The list is known not to be empty here, so this index is valid.
    index = int(list.size()) - 1;
  }
  General_Settings_CS::Selected_Player_Index = index;
  General_Settings_CS::Selected_Player_Name = list[size_t(index)].Name;
  General_Settings_CS::Find_Or_Add_Player_Record(list[size_t(index)].Name);
}

const Player_Data* Player_Spawner_CS::Selected_Aircraft() const {
  const int index = General_Settings_CS::Selected_Player_Index;
  // The negative test must come before the cast, which would turn -1 into a huge size.
  if (!playerDataBase || index < 0 || size_t(index) >= playerDataBase->playerData.size()) {
    Log::Error("Player_Spawner_CS has no aircraft at index " + std::to_string(index) + " of 'playerDataBase'.");
    return nullptr;
  }
  return &playerDataBase->playerData[size_t(index)];
}

void Player_Spawner_CS::Spawn() {
  if (Transform* previous = Player_Transform.Get()) {
    // An aircraft without the tag is still in play, so a late or repeated call changes nothing.
    if (!previous->gameObject().Compare_Tag("Finish")) return;  // still flying
    gameObject().scene().Destroy(previous->gameObject());
  }
  const Player_Data* aircraft = Selected_Aircraft();
  if (!aircraft) return;
  if (!aircraft->Prefab) {
    Log::Error("Player_Spawner_CS: the aircraft '" + aircraft->Name + "' has no 'Prefab'.");
    return;
  }
  Transform& self = transform();
  Game_Object& made =
      gameObject().scene().Instantiate(aircraft->Prefab, self.Position(), self.Rotation(), &self, "Player_Aircraft");
  Player_Transform = made.transform;
}

void Player_Spawner_CS::Respawn_Timer() {
  if (respawnPending) return;
  respawnPending = true;
  Start_Routine(Wait_And_Spawn());
}

Routine Player_Spawner_CS::Wait_And_Spawn() {
  co_await Wait_Seconds{respawnDelay};
  // Cleared before spawning, so the new aircraft's own loss can ask for another respawn.
  respawnPending = false;
  Spawn();
}

void Player_Spawner_CS::Return_Cost() {
  if (!charged || costReturned) return;
  // Leaves costReturned unset, since nothing was given back.
  if (Score_Manager_CS* score = Score_Manager_CS::Instance.Get(); score && score->Is_Ended()) return;
  costReturned = true;
  int& points = General_Settings_CS::Current_Score_Record.Total_Points;
  // The refund is capped too: 9999000 plus 5000 ends at 9999999.
  points = int(std::clamp<long long>((long long)std::clamp(points, 0, kMax_Points) + chargedPoints, 0, kMax_Points));
}

}  // namespace sortie
