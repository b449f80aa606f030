#include "game/player/player_spawner.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/core/general_settings.h"
#include "platform/log/log.h"

namespace sortie {

void Player_Spawner_CS::Awake() { Instance = this; }

void Player_Spawner_CS::Return_Cost() {
  if (costReturned) return;
  const int index = General_Settings_CS::Selected_Player_Index;
  if (!playerDataBase || index < 0 || size_t(index) >= playerDataBase->playerData.size()) {
    Log::Error("Player_Spawner_CS has no aircraft at index " + std::to_string(index) +
               " of 'playerDataBase'; no cost is returned.");
    return;
  }
  costReturned = true;
  // No upper clamp at the balance's limit here (the mission result keeps the
  // balance in range), but a balance read from a tampered save must not
  // overflow the integer.
  int& points = General_Settings_CS::Current_Score_Record.Total_Points;
  const int64_t refunded = int64_t(points) + playerDataBase->playerData[size_t(index)].Cost;
  points = int(std::clamp<int64_t>(refunded, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace sortie
