#pragma once
// The statistics of one sortie, filled by the score manager and read by the
// mission result. Fields in the order the result screen reads them.
#include <algorithm>
#include <string>

#include "game/core/ordered_map.h"

namespace sortie {

struct Score_Data {
  int continueCount = 0;
  float boostTime = 0;       // seconds of scaled time spent boosting
  int shotCount = 0;         // salvos, however many bullets each spawned
  int hitCount = 0;          // salvos with at least one hit
  float shotDist = 0;        // longest flight, in metres, of a killing bullet
  int reticleUsageCount = 0;  // 0 or 1
  int radarUsageCount = 0;    // 0 or 1
  // Keyed by enemy name; both gain a key at its first kill, so they hold the
  // same keys in the order of first kill.
  Ordered_Map<std::string, int> Points_Dic;
  Ordered_Map<std::string, int> Kills_Dic;
  // The kill points a time-limited sortie must reach to be cleared, 0 for
  // none; copied in from the mission by the score manager.
  int targetScore = 0;

  // Points per kill times kills, over every kind destroyed.
  long long Kill_Points() const {
    long long sum = 0;
    for (const auto& [name, kills] : Kills_Dic) {
      auto points = Points_Dic.find(name);
      if (points != Points_Dic.end()) sum += static_cast<long long>(points->second) * kills;
    }
    return sum;
  }
  // Completed sorties are cleared unless they fell short of the target.
  bool Reaches_Target() const { return targetScore <= 0 || Kill_Points() >= targetScore; }

  // Salvos that hit, as a percentage of those fired; 0 before the first.
  // Kept within 0..100 even if a hit was booked for a salvo not counted.
  float hitRate() const {
    if (shotCount <= 0) return 0;
    return std::clamp(float(hitCount) / float(shotCount) * 100.0f, 0.0f, 100.0f);
  }
};

}  // namespace sortie
