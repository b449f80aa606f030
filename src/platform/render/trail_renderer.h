#pragma once
// A ribbon left behind a moving object (bullet tracers). It remembers where
// the object was over the last `time` seconds of game time and is drawn as a
// strip that faces the camera, narrowing and fading toward its tail.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/types.h"
#include "platform/object/component.h"

namespace sortie {

class Trail_Renderer : public Behaviour {
 public:
  float time = 0.25f;            // seconds a point of the trail lives
  float startWidth = 0.25f;      // at the object
  float endWidth = 0.0f;         // at the tail
  Vec4 startColour{1.0f, 0.9f, 0.6f, 1.0f};
  Vec4 endColour{1.0f, 0.5f, 0.2f, 0.0f};
  float minVertexDistance = 0.5f;  // a new point is added once the object moved this far
  bool emitting = true;            // off: no new points, the trail shrinks away
  bool additive = true;            // glowing tracer light; off: blended by alpha

  struct Point {
    Vec3 position;
    double time;  // scaled game time when recorded
  };
  // Oldest first. The object's present position is the head and is not stored.
  std::span<const Point> Points() const { return {Data() + first, end - first}; }
  // Drops every point, so a reused object does not draw a streak from its old place.
  void Clear();

  // Drops points older than `time` and records the object's position when it
  // has moved far enough. Runs after all movement of the frame.
  void Late_Update() override;

 protected:
  void On_Enable() override;
  void On_Disable() override;

 private:
  void Add_Point(Point p);
  const Point* Data() const { return spilled ? spill.data() : inlinePoints.data(); }
  Point* Data() { return spilled ? spill.data() : inlinePoints.data(); }
  size_t Capacity() const { return spilled ? spill.size() : inlinePoints.size(); }

  // The live points are [first, end). They stay inside the component while
  // they fit (a bullet's tracer always does), so the frame's update reads no
  // other memory; a longer trail moves them to `spill`. Dropping the oldest
  // only moves `first`, and the array is closed up when it is full, so a
  // trail that has reached its length allocates nothing more.
  std::array<Point, 8> inlinePoints{};
  std::vector<Point> spill;  // all of it in use as storage once spilled
  bool spilled = false;
  uint32_t first = 0;
  uint32_t end = 0;
};

}  // namespace sortie
