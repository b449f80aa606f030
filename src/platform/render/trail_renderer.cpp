/*
 * Records where a moving object has been as a window of timed points in one array. Each late
 * update drops expired points from the front, then may append the present position at the back.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/object/game_object.h"
#include "platform/render/component_registry.h"
#include "platform/time/time.h"

namespace sortie {

void Trail_Renderer::Clear() {
  first = 0;
  end = 0;
}

void Trail_Renderer::Add_Point(Point p) {
  if (end == Capacity()) {
    Point* data = Data();
    if (first > 0) {
      std::copy(data + first, data + end, data);
    } else {
      // Nothing has expired, so the storage doubles: the first time from 8 inline points to 16 in
      // `spill`.
      std::vector<Point> larger(2 * Capacity());
      std::copy(data, data + end, larger.begin());
      spill.swap(larger);
      spilled = true;
    }
    // With first 3 and end 8, the five live points now sit at 0..4 and the new one goes in at 5.
    end -= first;
    first = 0;
  }
  Data()[end++] = p;
}

void Trail_Renderer::Late_Update() {
  const double now = Time::Scaled_Time();
  const Point* data = Data();
  while (first < end && now - data[first].time > double(time)) ++first;
  if (first == end) Clear();
  if (!emitting) return;
  const Vec3 here = transform().Position();
  // Measured from the newest stored point, not from last frame, so slow movement still adds up.
  if (first == end || glm::distance(data[end - 1].position, here) >= minVertexDistance) Add_Point({here, now});
}

// A trail starts where the object is when it comes alive.
void Trail_Renderer::On_Enable() {
  Clear();
  if (emitting) Add_Point({transform().Position(), Time::Scaled_Time()});
  Component_Registry<Trail_Renderer>::Add(this);
}

void Trail_Renderer::On_Disable() { Component_Registry<Trail_Renderer>::Remove(this); }

}  // namespace sortie
