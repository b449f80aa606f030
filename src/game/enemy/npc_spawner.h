#pragma once
// Makes one enemy from a template as its child, so a spawner riding a path
// carries its unit along. When that aircraft is shot down the spawner clears
// the wreck and, where respawning is on (and its limit not reached), makes a
// new one, first moving onto a new path if it has one.
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "platform/spline/spline_path.h"

namespace sortie {

class Spline_Follower;

class NPC_Spawner_CS : public Behaviour {
 public:
  Template unitPrefab;
  bool allowRespawn = false;
  float respawnInterval = 10;  // scaled seconds from the kill to the new unit
  // How many times a unit is brought back after the first; below 0, without
  // end. A limited spawner lets a "destroy them all" mission run out of foes.
  int maxRespawns = -1;
  Ref<Spline_Path> respawnSpline;
  // The unit created last.
  Ref<Game_Object> currentObject;
  // The path speed before the first frame; every new unit starts at it.
  float initialSplineSpeed = 0;
  // Off: every unit it makes is uncounted (NPC_ID_Prop::Counted), and it owes
  // the mission none.
  bool unitsCounted = true;

  void Spawn();
  // Started by a destroyed air unit under this spawner, with its wreck.
  // Removes that wreck after respawnInterval, then brings a new unit unless
  // the spawner still holds a live one. A respawn due while the continue
  // window is open waits for the sortie to go on, and is dropped if the
  // sortie has ended for good.
  Routine Respawn_Timer(Ref<Game_Object> wreck);
  void Start_Respawn_Timer(Game_Object& wreck);

  // A unit under the spawner that is neither destroyed nor being removed.
  bool Has_Live_Unit() const;
  // Counted units the score manager has not heard of yet that this spawner
  // will still put in the air: one made but not yet started, and, for a
  // limited spawner with a unit flying or a kill waiting on its timer, the
  // returns left. An endless spawner promises nothing beyond the unit it has
  // just made.
  int Units_To_Come() const;
  int Respawns_Done() const { return respawnsDone; }

 protected:
  void Start() override;

 private:
  // The previous unit's root once nothing of a unit is left under it.
  void Remove_Empty_Root();
  bool Respawns_Left() const { return maxRespawns < 0 || respawnsDone < maxRespawns; }
  Ref<Spline_Follower> follower;
  int respawnsDone = 0;
  int timersRunning = 0;
};

}  // namespace sortie
