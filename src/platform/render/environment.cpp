/*
 * Picks the scene's main light and surroundings from the enabled components: the one enabled first
 * wins, and when it is disabled the next in order takes over.
 */
#include "platform/render/environment.h"

#include "platform/render/component_registry.h"

namespace sortie {

Directional_Light* Directional_Light::Main() {
  const auto& lights = Component_Registry<Directional_Light>::All();
  return lights.empty() ? nullptr : lights.front();
}
void Directional_Light::On_Enable() { Component_Registry<Directional_Light>::Add(this); }
void Directional_Light::On_Disable() { Component_Registry<Directional_Light>::Remove(this); }

const Environment_Values& Render_Environment::Current() {
  // Static because a reference is returned; it stands in while no environment is enabled.
  static const Environment_Values defaults;
  const auto& all = Component_Registry<Render_Environment>::All();
  return all.empty() ? defaults : all.front()->values;
}
void Render_Environment::On_Enable() { Component_Registry<Render_Environment>::Add(this); }
void Render_Environment::On_Disable() { Component_Registry<Render_Environment>::Remove(this); }

}  // namespace sortie
