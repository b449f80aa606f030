#pragma once
// Why the player's aircraft was lost, as its damage control tells it: what
// the continue window names and the runner's trace reports.
namespace sortie {

enum class Loss_Cause {
  None,         // not lost (yet)
  Shot_Down,    // the hit points ran out
  Sea,          // below the sea level, or into the water's surface
  Terrain,      // anything solid that stands still and is no unit
  Ship,         // a ship or one of its turrets, afloat or sinking
  Ground_Unit,  // a gun, a truck, a building that counts for the mission
  Prop,         // a structure that does not count (a mast, a tank)
  Aircraft,     // an enemy aircraft or what is left of one
  Wreckage,     // loose falling parts of no unit
};

// The trace's name: "shotDown", "sea", ...; "" for None.
const char* Loss_Cause_Name(Loss_Cause cause);
// The line the continue window shows, in English or Japanese; "" for None.
const char* Loss_Cause_Text(Loss_Cause cause, bool japanese);

}  // namespace sortie
