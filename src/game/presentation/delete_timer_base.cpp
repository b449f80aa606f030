#include "game/presentation/delete_timer_base.h"

#include "platform/object/game_object.h"
#include "platform/scene/scene.h"

namespace sortie {

void Delete_Timer_Base_CS::Awake() { Start_Routine(Timer()); }

// The removal happens inside the routine, so 1 s at 1/60 s is 60 frames.
Routine Delete_Timer_Base_CS::Timer() {
  co_await Wait_Seconds{lifeTime};
  gameObject().scene().Destroy(gameObject());
}

}  // namespace sortie
