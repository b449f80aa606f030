/*
 * Index-checked access to the trigger collider list: writing past its end grows it, reading past
 * its end gives null.
 */
#include "platform/particles/particle_settings.h"

#include <string>

#include "platform/log/log.h"
#include "platform/physics/collider.h"

namespace sortie {

void Particle_Trigger_Settings::Set_Collider(int index, Collider* collider) {
  if (index < 0 || index >= kMax_Colliders) {
    Log::Error("trigger.Set_Collider: index " + std::to_string(index) + " is outside 0.." +
               std::to_string(kMax_Colliders - 1) + ".");
    return;
  }
  // Setting index 3 of an empty list makes four entries, the first three holding default
  // references.
  if (size_t(index) >= colliders.size()) colliders.resize(size_t(index) + 1);
  colliders[size_t(index)] = Ref<Collider>(collider);
}

Collider* Particle_Trigger_Settings::Get_Collider(int index) const {
  if (index < 0 || size_t(index) >= colliders.size()) return nullptr;
  return colliders[size_t(index)].Get();
}

}  // namespace sortie
