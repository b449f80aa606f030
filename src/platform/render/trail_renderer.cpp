#include "platform/render/trail_renderer.h"

#include "platform/object/game_object.h"
#include "platform/render/component_registry.h"
#include "platform/time/time.h"

namespace sortie {

void Trail_Renderer::Clear() { points.clear(); }

void Trail_Renderer::Late_Update() {
  const double now = Time::Scaled_Time();
  while (!points.empty() && now - points.front().time > double(time)) points.pop_front();
  if (!emitting) return;
  const Vec3 here = transform().Position();
  if (points.empty() || glm::distance(points.back().position, here) >= minVertexDistance)
    points.push_back({here, now});
}

// A trail starts where the object is when it comes alive.
void Trail_Renderer::On_Enable() {
  points.clear();
  if (emitting) points.push_back({transform().Position(), Time::Scaled_Time()});
  Component_Registry<Trail_Renderer>::Add(this);
}

void Trail_Renderer::On_Disable() { Component_Registry<Trail_Renderer>::Remove(this); }

}  // namespace sortie
