/*
 * Fires pairs of rounds during the first `burst` seconds of each burst-and-pause cycle.
 */
#include "game/demo/gun_bursts.h"

#include <cmath>

#include "platform/object/game_object.h"
#include "platform/time/time.h"

namespace sortie {

void Gun_Bursts_CS::Update() {
  clock += Time::Delta_Time();
  const float cycle = std::fmod(clock, burst + pause);
  if (cycle > burst || !roundPrefab) return;
  sinceShot += Time::Delta_Time();
  // A long frame fires several rounds: 0.15 seconds at 0.07 gives two and carries 0.01 over.
  while (sinceShot >= interval) {
    sinceShot -= interval;
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 muzzle = transform().Transform_Point(Vec3(side * 1.1f, -0.1f, 2.5f));
      gameObject().scene().Instantiate(roundPrefab, muzzle, transform().Rotation(), nullptr, "Tracer");
    }
  }
}

}  // namespace sortie
