#pragma once
// The three difficulty levels and the one table of what each changes. Every
// place that a level touches reads its factor here at the moment it acts
// (a shell striking, a reload ending, a gun laying its aim, the aircraft's
// hit points), so a level picked in the options mid-sortie holds from the
// next frame of play. Normal is 1 everywhere: the game as balanced.
#include <string>

namespace sortie {

// Saved as its number (Option_Data::Difficulty_Index), so the order stays.
enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };

inline constexpr int kDifficulty_Steps = 3;

struct Difficulty_Factors {
  float enemyDamage;     // times the damage of each enemy shell that strikes
  float enemyFireRate;   // times the bursts each enemy gun opens a minute
  float enemyLead;       // share of the target's motion the guns lay ahead for
  int enemyLeadPasses;   // times the shells' flight is worked out, 1 from where the target is
  float playerHitPoint;  // times the hit points of the player's aircraft
};

const Difficulty_Factors& Factors_Of(Difficulty level);

// The level as a step index says it; a step outside the three is the nearest one.
Difficulty Difficulty_Of(int index);
// The level of the options in force, and its factors.
Difficulty Current_Difficulty();
const Difficulty_Factors& Current_Factors();

// "easy", "normal" or "hard": the word the trace uses.
const char* Difficulty_Key(Difficulty level);
// The level as the screens name it, in English or Japanese.
const char* Difficulty_Name(Difficulty level, bool japanese);
// The result's line: "Difficulty: Hard".
std::string Difficulty_Line(Difficulty level, bool japanese);

// Seconds a gun stays shut after a burst, so that a burst and its reload
// take (fireTime + reloadTime) / fire rate together. The burst keeps its
// length, and so its shells; only the pause between bursts gives.
double Scaled_Reload_Time(double fireTime, double reloadTime, float fireRate);

}  // namespace sortie
