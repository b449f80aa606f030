#include "game/core/difficulty.h"

#include <algorithm>

#include "game/core/general_settings.h"

namespace sortie {
namespace {

// Easy forgives about three times as much exposure to the guns as Normal
// (more hit points, lighter and rarer shells), and its gunners lag behind
// an aircraft that keeps turning; Hard takes about half, and its gunners
// lay for where the shells will meet the aircraft rather than where it is.
constexpr Difficulty_Factors kTable[kDifficulty_Steps] = {
    {.enemyDamage = 0.6f, .enemyFireRate = 0.75f, .enemyLead = 0.7f, .enemyLeadPasses = 1, .playerHitPoint = 1.3f},
    {.enemyDamage = 1.0f, .enemyFireRate = 1.0f, .enemyLead = 1.0f, .enemyLeadPasses = 1, .playerHitPoint = 1.0f},
    {.enemyDamage = 1.3f, .enemyFireRate = 1.25f, .enemyLead = 1.0f, .enemyLeadPasses = 3, .playerHitPoint = 0.85f},
};

constexpr const char* kKeys[kDifficulty_Steps] = {"easy", "normal", "hard"};
constexpr const char* kEnglish[kDifficulty_Steps] = {"Easy", "Normal", "Hard"};
constexpr const char* kJapanese[kDifficulty_Steps] = {"イージー", "ノーマル", "ハード"};

size_t Slot(Difficulty level) { return size_t(std::clamp(int(level), 0, kDifficulty_Steps - 1)); }

}  // namespace

const Difficulty_Factors& Factors_Of(Difficulty level) { return kTable[Slot(level)]; }

Difficulty Difficulty_Of(int index) { return Difficulty(std::clamp(index, 0, kDifficulty_Steps - 1)); }

Difficulty Current_Difficulty() { return Difficulty_Of(General_Settings_CS::Current_Option_Data.Difficulty_Index); }

const Difficulty_Factors& Current_Factors() { return Factors_Of(Current_Difficulty()); }

const char* Difficulty_Key(Difficulty level) { return kKeys[Slot(level)]; }

const char* Difficulty_Name(Difficulty level, bool japanese) {
  return japanese ? kJapanese[Slot(level)] : kEnglish[Slot(level)];
}

std::string Difficulty_Line(Difficulty level, bool japanese) {
  return std::string(japanese ? "難易度：" : "Difficulty: ") + Difficulty_Name(level, japanese);
}

double Scaled_Reload_Time(double fireTime, double reloadTime, float fireRate) {
  // In double the two float timings of any gun add up exactly, so a rate
  // of 1 gives the reload back to the last bit.
  if (!(fireRate > 0)) return reloadTime;
  const double cycle = (fireTime + reloadTime) / double(fireRate);
  return std::max(0.0, cycle - fireTime);
}

}  // namespace sortie
