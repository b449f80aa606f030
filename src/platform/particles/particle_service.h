#pragma once
// Runs every live particle system once a frame, in step 6 of the frame (after
// the routines, before Late_Update), with the scaled frame time.
#include <cstdint>
#include <vector>

#include "platform/object/ref.h"
#include "platform/scene/engine.h"

namespace sortie {

class Particle_System;

class Particle_Service final : public Frame_Service {
 public:
  // The first system to be enabled signs the service up with the engine.
  static void Ensure_Registered();
  // Seeds for systems that do not author one, in creation order, so a run
  // with the same scene gives the same effects.
  static uint32_t Next_Seed();

  void Late_Simulate(float dt) override;
  void Reset() override;

 private:
  static Particle_Service& Instance();
  std::vector<Ref<Particle_System>> snapshot;
  uint32_t nextSeed = 1;
};

}  // namespace sortie
