/*
 * Advances a heading and derives the whole pose from it, so Place can run at any time.
 */
#include "game/demo/circle_flight.h"

#include <cmath>

#include "platform/math/rotation.h"
#include "platform/object/game_object.h"
#include "platform/time/time.h"

namespace sortie {

void Circle_Flight_CS::Update() {
  // speed / radius is in radians a second: 60 / 500 = 0.12, about 6.9 degrees; left turns count
  // down.
  const float turnRate = speed / radius * kRad_To_Deg * (turnRight ? 1.0f : -1.0f);
  headingDegrees += turnRate * Time::Delta_Time();
  Place();
}

void Circle_Flight_CS::Place() {
  const float h = headingDegrees * kDeg_To_Rad;
  const Vec3 right(std::cos(h), 0, -std::sin(h));
  const Vec3 position = centre - right * radius * (turnRight ? 1.0f : -1.0f);
  // tan(bank) = v^2 / (r g): the lift that holds the aircraft on the circle.
  const float bank = std::atan(speed * speed / (radius * 9.81f)) * kRad_To_Deg;
  // With those numbers the bank is atan(0.734), about 36 degrees.
  transform().Set_Position_And_Rotation(position, Euler(0, headingDegrees, turnRight ? -bank : bank));
}

}  // namespace sortie
