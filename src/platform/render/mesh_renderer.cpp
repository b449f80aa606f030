/*
 * Keeps enabled mesh renderers in the registry that Collect_Meshes walks.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/component_registry.h"

namespace sortie {

void Mesh_Renderer::On_Enable() { Component_Registry<Mesh_Renderer>::Add(this); }
void Mesh_Renderer::On_Disable() { Component_Registry<Mesh_Renderer>::Remove(this); }

}  // namespace sortie
