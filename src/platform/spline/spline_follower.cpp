/*
 * Advances a distance each frame, brings it back into the path's range and places the object at
 * the sample found there. Update and outside callers share Snap_To_Path, which writes the
 * corrected distance back to position.
 */
#include "platform/spline/spline_follower.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/object/game_object.h"
#include "platform/spline/spline_path.h"
#include "platform/time/time.h"

namespace sortie {

void Spline_Follower::Update() {
  if (!path) {
    // Said once, not every frame: the scene is misconfigured until a path is set.
    if (!missingPathReported)
      Log::Error("Spline_Follower on '" + gameObject().name + "' has no path; set 'path' to a Spline_Path.");
    missingPathReported = true;
    return;
  }
  missingPathReported = false;
  position += speed * Time::Delta_Time();
  Snap_To_Path();
}

void Spline_Follower::Snap_To_Path() {
  const Spline_Path* p = path.Get();
  if (!p) return;
  // Wrapping must come before sampling: an open curve clamps distances itself, so Loop mode would
  // otherwise stick at the end.
  Keep_Position_On_Path(p->Length());
  const Spline_Sample s = p->Evaluate(position);
  if (faceAlongPath)
    transform().Set_Position_And_Rotation(s.position, Look_Rotation(s.tangent));
  else
    transform().Set_Position(s.position);
}

void Spline_Follower::Keep_Position_On_Path(float length) {
  // A NaN would survive both fmod and clamp, and every later frame would add to it.
  if (!std::isfinite(position)) position = 0;
  if (length <= 0) {
    position = 0;
    return;
  }
  if (endMode == Spline_End_Mode::Loop) {
    position = std::fmod(position, length);
    if (position < 0) position += length;
  } else {
    position = std::clamp(position, 0.0f, length);
  }
}

bool Spline_Follower::Is_At_End() const {
  const Spline_Path* p = path.Get();
  if (!p || endMode != Spline_End_Mode::Stop) return false;
  // Stop mode clamps position exactly onto the limits, so these comparisons hold without a
  // tolerance.
  return (speed > 0 && position >= p->Length()) || (speed < 0 && position <= 0);
}

}  // namespace sortie
