#include "platform/particles/particle_service.h"

#include "platform/particles/particle_system.h"

namespace sortie {

Particle_Service& Particle_Service::Instance() {
  static Particle_Service service;
  return service;
}

void Particle_Service::Ensure_Registered() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  Engine::Add_Service(Instance());
}

uint32_t Particle_Service::Next_Seed() {
  // Spread neighbouring counts over the seed space.
  return 0x9E3779B9u * Instance().nextSeed++ + 0x7F4A7C15u;
}

void Particle_Service::Late_Simulate(float dt) {
  // A snapshot: systems created by a collision report start next frame, and
  // one destroyed meanwhile is skipped.
  snapshot.assign(Particle_System::All().begin(), Particle_System::All().end());
  for (const Ref<Particle_System>& ref : snapshot)
    if (Particle_System* system = ref.Get())
      if (system->Is_Active_And_Enabled()) system->Simulate(dt);
}

void Particle_Service::Reset() {
  nextSeed = 1;
  snapshot.clear();
}

}  // namespace sortie
