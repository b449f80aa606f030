/*
 * Moves the round along its own forward axis and destroys its object once `life` has run down.
 */
#include "game/demo/tracer.h"

#include "platform/object/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace sortie {

void Tracer_CS::Update() {
  transform().Translate(Vec3(0, 0, speed * Time::Delta_Time()));
  life -= Time::Delta_Time();
  if (life <= 0) gameObject().scene().Destroy(gameObject());
}

}  // namespace sortie
