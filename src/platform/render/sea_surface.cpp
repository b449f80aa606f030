/*
 * Keeps each enabled sea listed in the component registry and takes its water level from its
 * object's height.
 */
#include "platform/render/sea_surface.h"

#include "platform/object/game_object.h"
#include "platform/render/component_registry.h"

namespace sortie {

float Sea_Surface::Sea_Level() const { return transform().Position().y; }
void Sea_Surface::On_Enable() { Component_Registry<Sea_Surface>::Add(this); }
void Sea_Surface::On_Disable() { Component_Registry<Sea_Surface>::Remove(this); }

}  // namespace sortie
