#include "game/enemy/npc_id.h"

#include "game/hud/radar_control.h"
#include "game/mission/score_manager.h"

namespace sortie {

// Every Instance slot of the scene is filled on creation, so both exist by now
// in a mission scene.
void NPC_ID_CS::Start() { Register(); }

// Once per unit. A unit struck before its first frame (created this frame,
// hit in the next physics step) registers at its kill, so the enemy count
// never books a kill it did not count in.
void NPC_ID_CS::Register() {
  if (announced || destroyed) return;
  announced = true;
  if (Score_Manager_CS::Instance && idProp.Counted) Score_Manager_CS::Instance->Set_Enemy();
  if (Radar_Control_CS::Instance) {
    Radar_Control_CS::Instance->Set_Object(idProp.Type, transform());
    registered = true;
  }
}

void NPC_ID_CS::Send_Score(float bulletFlyingDist) {
  Register();
  if (Score_Manager_CS::Instance) Score_Manager_CS::Instance->Set_Score(idProp, bulletFlyingDist);
}

void NPC_ID_CS::Destroyed_Linkage() { Leave_Radar(); }
void NPC_ID_CS::Ship_Destroyed() { Leave_Radar(); }

void NPC_ID_CS::Leave_Radar() {
  destroyed = true;
  if (!registered) return;
  registered = false;
  if (Radar_Control_CS::Instance) Radar_Control_CS::Instance->Remove_Object(transform());
}

}  // namespace sortie
