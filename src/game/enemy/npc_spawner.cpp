#include "game/enemy/npc_spawner.h"

#include "game/enemy/damage_control_base.h"
#include "game/enemy/npc_id.h"
#include "game/mission/score_manager.h"
#include "platform/log/log.h"
#include "platform/spline/spline_follower.h"

namespace sortie {
namespace {

// The continue window is open: the sortie may yet go on.
bool Sortie_On_Hold() {
  // Without a score manager the sortie counts as neither on hold nor over, so respawns go ahead.
  const Score_Manager_CS* score = Score_Manager_CS::Instance.Get();
  return score && score->Is_Finished && !score->Is_Ended();
}

bool Sortie_Over() {
  const Score_Manager_CS* score = Score_Manager_CS::Instance.Get();
  return score && score->Is_Ended();
}

bool Holds_Unit(const Game_Object& root, bool liveOnly) {
  for (const NPC_ID_CS* id : root.Get_Components_In_Children<NPC_ID_CS>(true))
    if (!liveOnly || !id->Is_Destroyed()) return true;
  for (const NPC_Damage_Control_Base_CS* damage : root.Get_Components_In_Children<NPC_Damage_Control_Base_CS>(true))
    if (!liveOnly || !damage->Is_Dead()) return true;
  return false;
}

}  // namespace

void NPC_Spawner_CS::Start() {
  if (Score_Manager_CS* score = Score_Manager_CS::Instance.Get()) score->Add_Spawner(*this);
  Spawn();
  follower = gameObject().Get_Component<Spline_Follower>();
  if (follower) {
    initialSplineSpeed = follower->speed;
  } else if (respawnSpline) {
    Log::Error("NPC_Spawner_CS on '" + gameObject().name +
               "': 'respawnSpline' is set but the object has no Spline_Follower; units respawn where it stands.");
  }
}

void NPC_Spawner_CS::Spawn() {
  if (!unitPrefab) {
    Log::Error("NPC_Spawner_CS on '" + gameObject().name + "': 'unitPrefab' is not set.");
    return;
  }
  currentObject = gameObject().scene().Instantiate(unitPrefab, transform().Position(), transform().Rotation(),
                                                   &transform());
  // Before the unit's first frame, which is when it announces itself.
  if (!unitsCounted)
    for (NPC_ID_CS* id : currentObject->Get_Components_In_Children<NPC_ID_CS>(true)) id->idProp.Counted = false;
}

bool NPC_Spawner_CS::Has_Live_Unit() const {
  for (Transform* child : transform().Children()) {
    const Game_Object& object = child->gameObject();
    if (!object.Is_Pending_Destroy() && Holds_Unit(object, true)) return true;
  }
  return false;
}

void NPC_Spawner_CS::Remove_Empty_Root() {
  if (!currentObject || currentObject->Is_Pending_Destroy()) return;
  // A root since moved to another parent is no longer this spawner's to remove.
  if (currentObject->transform.Parent() != &transform()) return;
  // With liveOnly false a fallen unit counts too, so a root whose wreck still waits for its own
  // timer stays.
  if (!Holds_Unit(*currentObject, false)) gameObject().scene().Destroy(*currentObject);
}

int NPC_Spawner_CS::Units_To_Come() const {
  if (!unitsCounted) return 0;
  int made = 0;  // made, not yet counted: it registers when it starts
  for (Transform* child : transform().Children()) {
    const Game_Object& object = child->gameObject();
    if (object.Is_Pending_Destroy()) continue;
    for (const NPC_ID_CS* id : object.Get_Components_In_Children<NPC_ID_CS>())
      if (id->idProp.Counted && !id->Has_Started() && !id->Is_Destroyed()) ++made;
  }
  // Only a kill brings a unit back, so returns are owed only while something
  // can still be shot down or a timer is running.
  if (!allowRespawn || maxRespawns < 0 || Sortie_Over()) return made;
  if (timersRunning == 0 && !Has_Live_Unit()) return made;
  return made + (maxRespawns - respawnsDone);
}

void NPC_Spawner_CS::Start_Respawn_Timer(Game_Object& wreck) { Start_Routine(Respawn_Timer(wreck)); }

Routine NPC_Spawner_CS::Respawn_Timer(Ref<Game_Object> wreck) {
  // Counted for as long as the routine lives, however it ends; the handle
  // keeps the count safe when the routine outlives the spawner.
  ++timersRunning;
  struct Running {
    Ref<NPC_Spawner_CS> spawner;
    ~Running() {
      if (spawner) --spawner->timersRunning;
    }
  } running{Ref<NPC_Spawner_CS>(*this)};

  co_await Wait_Seconds{respawnInterval};
  // Only the unit that fell goes: others of its group may still fly.
  if (wreck) gameObject().scene().Destroy(*wreck);
  if (!allowRespawn || !Respawns_Left()) co_return;
  if (Sortie_On_Hold()) co_await Wait_Until{[] { return !Sortie_On_Hold(); }};
  if (Sortie_Over() || Has_Live_Unit()) co_return;
  if (follower) {
    // Damage slowed the path down; the new unit starts at the first speed.
    follower->speed = initialSplineSpeed;
    if (respawnSpline) {
      follower->path = respawnSpline;
      follower->position = 0;
      co_await Next_Frame{};
      // Another timer may have brought a unit meanwhile.
      if (Has_Live_Unit() || !Respawns_Left()) co_return;
    }
  }
  Remove_Empty_Root();
  ++respawnsDone;
  Spawn();
}

}  // namespace sortie
