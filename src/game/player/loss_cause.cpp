/*
 * Maps a loss cause to fixed text through two parallel switches, one giving an identifier and the
 * other a sentence in the chosen language.
 */
#include "game/player/loss_cause.h"

namespace sortie {

const char* Loss_Cause_Name(Loss_Cause cause) {
  switch (cause) {
    case Loss_Cause::Shot_Down: return "shotDown";
    case Loss_Cause::Sea: return "sea";
    case Loss_Cause::Terrain: return "terrain";
    case Loss_Cause::Ship: return "ship";
    case Loss_Cause::Ground_Unit: return "groundUnit";
    case Loss_Cause::Prop: return "prop";
    case Loss_Cause::Aircraft: return "aircraft";
    case Loss_Cause::Wreckage: return "wreckage";
    // None leaves the switch for the shared empty string, as would a value outside the enum.
    // Without a default case, compilers can warn when a new cause has no entry.
    case Loss_Cause::None: break;
  }
  return "";
}

// Returns string literals, which live as long as the program; callers must not free them.
const char* Loss_Cause_Text(Loss_Cause cause, bool japanese) {
  switch (cause) {
    case Loss_Cause::Shot_Down: return japanese ? "撃墜された" : "Shot down";
    case Loss_Cause::Sea: return japanese ? "海に墜落した" : "Crashed into the sea";
    case Loss_Cause::Terrain: return japanese ? "地形に激突した" : "Crashed into terrain";
    case Loss_Cause::Ship: return japanese ? "艦船に衝突した" : "Hit a ship";
    case Loss_Cause::Ground_Unit: return japanese ? "地上目標に衝突した" : "Hit a ground unit";
    case Loss_Cause::Prop: return japanese ? "建造物に衝突した" : "Hit a structure";
    case Loss_Cause::Aircraft: return japanese ? "航空機と衝突した" : "Collided with an aircraft";
    case Loss_Cause::Wreckage: return japanese ? "残骸に衝突した" : "Hit wreckage";
    case Loss_Cause::None: break;
  }
  return "";
}

}  // namespace sortie
