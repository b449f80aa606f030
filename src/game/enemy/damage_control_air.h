#pragma once
// An enemy aircraft. It smokes darker and slows down once past half its
// durability; destroyed, it breaks into falling bodies carrying its last
// velocity, leaves its explosion where it burst, drops off its path and asks
// its spawner for a replacement.
#include <vector>

#include "platform/math/types.h"
#include "platform/object/ref.h"
#include "game/enemy/damage_control_base.h"

namespace sortie {

class Particle_System;
class NPC_Spawner_CS;

class NPC_Damage_Control_Air_CS : public NPC_Damage_Control_Base_CS {
 public:
  Ref<Transform> mainPart;
  std::vector<Ref<Transform>> subParts;
  std::vector<Ref<Particle_System>> smokeParticleSystems;
  Vec4 damagedSmokeColor{0, 0, 0, 0.1f};

  // Share of its path speed a damaged aircraft keeps.
  static constexpr float kDamaged_Speed_Factor = 0.8f;
  // Parts fly off this much faster than the aircraft flew.
  static constexpr float kPart_Speed_Factor = 1.5f;

  void Set_Damage(float bulletFlyingDist, float damageValue) override;

  bool Is_Damaged() const { return isDamaged; }
  Vec3 Current_Velocity() const { return currentVelocity; }

 protected:
  void Start() override;
  void Update() override;
  void On_Enable() override;
  void On_Disable() override;
  void Destroyed() override;

 private:
  void Pause(bool paused);
  void Damaged();
  void Make_Falling_Body(Transform& part, Vec3 velocity);

  bool isDamaged = false;
  float initialHitPoint = 0;
  Vec3 currentVelocity{0};
  Vec3 prevousPos{0};
  Ref<NPC_Spawner_CS> spawnerScript;
  bool isPaused = false;
};

}  // namespace sortie
