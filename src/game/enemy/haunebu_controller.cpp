/*
 * Varies a Spline_Follower's speed in a loop: Update picks a speed and a wait together, lets the
 * wait run out, then picks again in that same frame. isWaiting starts false, so the first Update
 * picks at once. Without a follower, Update does nothing.
 */
#include "game/enemy/haunebu_controller.h"

#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene.h"
#include "platform/spline/spline_follower.h"
#include "platform/time/time.h"

namespace sortie {

void Haunebu_Controller_CS::Start() {
  splineController = gameObject().Get_Component<Spline_Follower>();
  if (!splineController)
    Log::Error("Haunebu_Controller_CS on '" + gameObject().name +
               "': 'splineController' is not set: the object has no Spline_Follower.");
}

void Haunebu_Controller_CS::Update() {
  if (!splineController) return;
  if (isWaiting) {
    waited.Add(Time::Delta_Time());
    if (!waited.Is_Over(waitLength)) return;
    isWaiting = false;
  }
  Pick_Speed();
}

void Haunebu_Controller_CS::Pick_Speed() {
  // One pick in five hovers.
  const bool hover = Random::Range_Int(0, 4) == 0;
  splineController->speed = hover ? 0.0f : Random::Range(speedRange.x, speedRange.y);
  isWaiting = true;
  waited.Restart();
  // The wait is drawn the same way for a hover, so with the default intervalRange a stop lasts
  // between 1 and 5 scaled seconds.
  waitLength = Random::Range(intervalRange.x, intervalRange.y);
}

float Haunebu_Controller_CS::Path_Speed() const { return splineController ? splineController->speed : 0.0f; }

void Haunebu_Controller_CS::Destroyed_Linkage() {
  if (splineController) {
    splineController->speed = 0;
    splineController->Set_Enabled(false);
  }
  gameObject().scene().Destroy(*this);
}

}  // namespace sortie
