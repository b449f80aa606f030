#pragma once
// The values a record can take in play. A saved document may hold anything
// (an edited file, a damaged one, a newer build's steps), so what is read is
// brought into these ranges before the game uses it.
#include <string>
#include <vector>

#include "game/core/difficulty.h"
#include "game/core/saved_data.h"

namespace sortie {

inline constexpr int kMost_Total_Points = 9'999'999;  // the balance the result screen keeps
inline constexpr int kRendering_Steps = 4;            // the options' resolution steps
inline constexpr int kSea_Quality_Steps = 2;          // high, simple
inline constexpr float kMost_Hit_Rate = 100;          // percent
// Far beyond any bullet's flight (about a kilometre); a larger figure can
// only come from a damaged file, and would not fit the scoreboard.
inline constexpr float kMost_Shot_Dist = 100'000;

// Clamps every field of the document into its range. Returns what was
// changed, one "where: was -> now" text a value, for the warning line.
std::vector<std::string> Clamp_To_Game_Range(Saved_Data& data);

}  // namespace sortie
