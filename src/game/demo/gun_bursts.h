#pragma once
// Short bursts from two wing-root guns, over and over, so a showcase scene
// always has tracers in the air.
#include "platform/object/component.h"
#include "platform/scene/scene.h"

namespace sortie {

class Gun_Bursts_CS final : public Behaviour {
 public:
  Template roundPrefab;    // one round, made at each muzzle
  float burst = 0.7f;      // seconds of fire
  float pause = 1.6f;      // seconds between bursts
  float interval = 0.07f;  // seconds between rounds of one gun

 protected:
  void Update() override;

 private:
  float clock = 0, sinceShot = 0;
};

}  // namespace sortie
