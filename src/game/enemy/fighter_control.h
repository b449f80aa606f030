#pragma once
// An enemy fighter's pilot. Off any path, it hunts the player's aircraft:
// a smooth turn onto it, more speed the more ground it has to make up, an
// aim that never drops under the scene's fighter floor, and the model
// leaning into each turn. With no aircraft to chase, or once the sortie
// is over, it flies back toward where it started.
//
// Closer to the player than `breakAwayDistance` it stops turning in and
// holds its heading, level, until it is `rejoinDistance` away; then it
// chases again. So it overshoots or sweeps past instead of flying into the
// player, and comes round for another pass.
//
// A fighter's spawner must stand still: the pilot moves the fighter in the
// world, and a spawner riding a path would carry it along as well.
#include "game/core/messages.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"

namespace sortie {

class NPC_Fighter_Control_CS : public Behaviour, public Destroyed_Linkage_Receiver {
 public:
  Vec2 speedRange{30, 55};     // m/s: at the target (x) and 100 m or more away (y)
  float rotationSpeed = 0.3f;  // share of the way to the wanted facing turned per second
  Ref<Transform> rootTransform;  // the visible model that banks (a descendant)
  float breakAwayDistance = 60;  // m from the player: stop turning in
  float rejoinDistance = 250;    // m from the player: turn in again

  static constexpr float kAcceleration = 20;           // m/s per second, both ways
  static constexpr float kFull_Speed_Distance = 100;    // m
  static constexpr float kMax_Bank = 60;               // degrees
  static constexpr float kFull_Bank_Heading_Error = 45;  // degrees
  static constexpr float kBank_Smooth_Time = 0.5f;     // s
  static constexpr float kLook_Ahead = 100;            // m: the point held while breaking away

  // The pilot stops steering; the wreck falls by its own bodies.
  void Destroyed_Linkage() override;

  float Current_Speed() const { return currentSpeed; }
  // The model's local roll, signed in (-180, 180]; positive raises its right side.
  float Model_Roll() const;
  const Ref<Transform>& Target() const { return targetTransform; }
  bool Is_Breaking_Away() const { return isBreakingAway; }
  Vec3 Initial_Pos() const { return initialPos; }

 protected:
  void Start() override;
  void Update() override;
  void On_Enable() override;
  void On_Disable() override;

 private:
  void Pause(bool paused);
  void Steer(Vec3 point, float wantedSpeed, float dt);
  // Updates the break-away from the distance to the player.
  void Judge_Break_Away(float separation);
  // A point straight ahead on the present heading, level and above the floor.
  Vec3 Ahead_On_Heading(float floor) const;

  Ref<Transform> thisTransform;
  Ref<Transform> targetTransform;
  Vec3 initialPos{0};
  float currentSpeed = 0;
  float rollVelocity = 0;
  bool isBreakingAway = false;
  bool isPaused = false;
};

}  // namespace sortie
