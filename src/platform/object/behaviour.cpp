/*
 * Turns a behaviour on and off and passes its routines to the scheduler. Set_Enabled updates the
 * cached runnable flag before it tells the scene, and starting a routine depends on the object
 * being active, not on the enabled flag.
 */
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/scene/scene.h"

namespace sortie {

void Behaviour::Refresh_Runnable() { runnable = started && !detached && Is_Active_And_Enabled(); }

void Behaviour::Set_Enabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  Refresh_Runnable();
  // Before the behaviour is awake only the flag is stored; the scene hears nothing.
  if (!awake) return;
  Scene& scene = gameObject().scene();
  if (value) {
    if (gameObject().Active_In_Hierarchy() && !gameObject().Is_Pending_Destroy() && !Is_Pending_Destroy())
      scene.Enable_Behaviour(*this);
  } else {
    scene.Disable_Behaviour(*this);
  }
}

bool Behaviour::Is_Active_And_Enabled() const {
  const Game_Object& o = gameObject();
  return enabled && awake && !Is_Pending_Destroy() && o.Active_In_Hierarchy() && !o.Is_Pending_Destroy();
}

Routine_Handle Behaviour::Start_Routine(Routine routine) {
  if (!gameObject().Active_In_Hierarchy() || gameObject().Is_Pending_Destroy()) {
    Log::Error("A routine could not be started because '" + gameObject().name + "' is inactive.");
    return {};
  }
  return Routine_Scheduler::Start(*this, std::move(routine));
}

void Behaviour::Stop_Routine(Routine_Handle handle) { Routine_Scheduler::Stop(handle); }

void Behaviour::Stop_All_Routines() {
  // The new epoch is in place before the scheduler is called.
  ++routineEpoch;
  Routine_Scheduler::Owner_Changed(*this);
}

}  // namespace sortie
