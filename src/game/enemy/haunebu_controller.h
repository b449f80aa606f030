#pragma once
// The saucer's erratic ride along its path: every so often it picks a
// new random path speed, and one time in five it stops and hovers for the
// length of a wait. The first pick happens in its first frame.
#include "game/core/messages.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/time/frame_timer.h"

namespace sortie {

class Spline_Follower;

class Haunebu_Controller_CS : public Behaviour, public Destroyed_Linkage_Receiver {
 public:
  Vec2 speedRange{50, 200};  // path speed units
  Vec2 intervalRange{1, 5};  // scaled seconds between picks

  // A destroyed flyer stops on its path where it burst: its follower sits on
  // its own object, so the wreck dropping off a parent would not stop it.
  void Destroyed_Linkage() override;

  bool Is_Waiting() const { return isWaiting; }
  // The path speed last picked (0 while hovering).
  float Path_Speed() const;
  // The length of the wait under way, in seconds.
  double Wait_Length() const { return waitLength; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Pick_Speed();

  Ref<Spline_Follower> splineController;
  bool isWaiting = false;
  // The wait is timed here, in the Update that reads it, so a 1 s wait is
  // exactly 60 frames at 1/60 s.
  Frame_Timer waited;
  double waitLength = 0;
};

}  // namespace sortie
