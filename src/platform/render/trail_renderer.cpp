#include "platform/render/trail_renderer.h"

#include "platform/object/game_object.h"
#include "platform/render/component_registry.h"
#include "platform/time/time.h"

namespace sortie {

namespace {
// Room for the points of a bullet's tracer without growing.
constexpr size_t kInitial_Points = 8;
}  // namespace

void Trail_Renderer::Clear() {
  points.clear();
  first = 0;
}

void Trail_Renderer::Add_Point(Point p) {
  if (points.size() == points.capacity() && first > 0) {
    points.erase(points.begin(), points.begin() + std::ptrdiff_t(first));
    first = 0;
  }
  if (points.capacity() == 0) points.reserve(kInitial_Points);
  points.push_back(p);
}

void Trail_Renderer::Late_Update() {
  const double now = Time::Scaled_Time();
  while (first < points.size() && now - points[first].time > double(time)) ++first;
  if (first == points.size()) Clear();
  if (!emitting) return;
  const Vec3 here = transform().Position();
  if (first == points.size() || glm::distance(points.back().position, here) >= minVertexDistance)
    Add_Point({here, now});
}

// A trail starts where the object is when it comes alive.
void Trail_Renderer::On_Enable() {
  Clear();
  if (emitting) Add_Point({transform().Position(), Time::Scaled_Time()});
  Component_Registry<Trail_Renderer>::Add(this);
}

void Trail_Renderer::On_Disable() { Component_Registry<Trail_Renderer>::Remove(this); }

}  // namespace sortie
