/*
 * Finds the volume whose effects apply, among those that registered themselves when enabled.
 */
#include "platform/render/post_processing.h"

#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/component_registry.h"

namespace sortie {

Post_Processing_Volume* Post_Processing_Volume::Current() {
  const auto& volumes = Component_Registry<Post_Processing_Volume>::All();
  // With none enabled the result is null, so callers must check.
  if (volumes.empty()) return nullptr;
  // The camera's own volume first, then one on the rig that carries it.
  if (Camera* camera = Camera::Main())
    for (const Transform* t = &camera->transform(); t; t = t->Parent())
      for (Post_Processing_Volume* v : volumes)
        if (&v->transform() == t) return v;
  // Reached without a main camera, or when neither it nor its ancestors carry an enabled volume.
  return volumes.front();
}
void Post_Processing_Volume::On_Enable() { Component_Registry<Post_Processing_Volume>::Add(this); }
void Post_Processing_Volume::On_Disable() { Component_Registry<Post_Processing_Volume>::Remove(this); }

}  // namespace sortie
