#pragma once
// A player's bullet: launched along its nose at a fixed speed, flown by the
// physics engine. Its first contact damages the enemy it struck (or leaves an
// impact effect on anything else) and takes its body out of the world; the
// object, with its trail, lingers until its lifetime ends.
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/physics/physics.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"

namespace sortie {

class Collider;
class Rigidbody;

class Player_Bullet_Control_Base_CS : public Behaviour, public Collision_Receiver {
 public:
  float attackPoint = 10;
  float initialSpeed = 300;  // m/s along the bullet's forward axis
  float lifeTime = 3;        // seconds of scaled time
  Template hitTargetPrefab;
  Template hitNonTargetPrefab;
  Template hitWaterPrefab;
  Ref<Rigidbody> thisRigidbody;
  Ref<Collider> thisCollider;

  // Only the first contact counts; later ones are ignored.
  void On_Collision_Enter(const Collision& collision) final;

  int Born_Frame() const { return bornFrame; }
  bool Is_Dead() const { return isDead; }
  Vec3 Initial_Pos() const { return initialPos; }

 protected:
  // The launch step, before the bullet's first frame.
  void Start() override;
  // The lifetime routine, started by the launch step.
  virtual Routine Delete_Timer();
  // Takes the body and collider out of the world; the object stays.
  void Remove_Body();
  // `initialPos` and `bornFrame`, once: at the launch step or at an earlier contact.
  void Take_Launch_Values();

  Vec3 initialPos{0};
  int bornFrame = 0;
  bool isDead = false;
  bool launched = false;
};

}  // namespace sortie
