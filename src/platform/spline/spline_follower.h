#pragma once
// Moves its object along a Spline_Path at `speed` path units per second of
// scaled time, facing along the path. The game steers it through three
// fields: the speed (0 stops it), the path (replaceable at any time) and the
// position along the path (0 is the start).
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

class Spline_Path;

enum class Spline_End_Mode {
  Loop,  // past the end, carry on from the start (a closed path runs round)
  Stop,  // halt at the end (or at the start when running backwards)
};

class Spline_Follower : public Behaviour {
 public:
  Ref<Spline_Path> path;
  float speed = 10;     // path units per second; negative runs backwards
  float position = 0;   // distance along the path
  Spline_End_Mode endMode = Spline_End_Mode::Loop;
  bool faceAlongPath = true;

  // True while stopped at an end in Stop mode.
  bool Is_At_End() const;

  // Puts the object where `position` says, without advancing.
  void Snap_To_Path();

 protected:
  void Update() override;

 private:
  void Keep_Position_On_Path(float length);
  bool missingPathReported = false;
};

}  // namespace sortie
