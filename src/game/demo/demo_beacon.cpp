/*
 * Turns and moves its object each frame, logs changes of the stick, and counts seconds in a
 * routine begun in Start.
 */
#include "game/demo/demo_beacon.h"

#include <string>

#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/time/time.h"

namespace sortie {

void Demo_Beacon_CS::Start() {
  Log::Info("Demo beacon is up.");
  Start_Routine(Report_Every_Second());
}

void Demo_Beacon_CS::Update() {
  transform().Rotate(Vec3(0, 1, 0), 30.0f * Time::Delta_Time(), Space::World);
  transform().Translate(Vec3(0, 0, 10.0f * Time::Delta_Time()));
  // A missing stick counts as untouched.
  const bool touched = stick && stick->Is_Touched();
  // Comparing with the last frame logs each change once, not every frame.
  if (touched != wasTouched) Log::Info(touched ? "Stick touched." : "Stick released.");
  wasTouched = touched;
}

Routine Demo_Beacon_CS::Report_Every_Second() {
  for (int second = 1;; ++second) {
    co_await Wait_Seconds{1.0};
    Log::Info("Beacon second " + std::to_string(second) + ".");
  }
}

}  // namespace sortie
