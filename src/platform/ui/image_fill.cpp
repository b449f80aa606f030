#include "platform/ui/image_fill.h"

#include <algorithm>
#include <cmath>

namespace sortie {
namespace {

Clip_Plane To_Screen(const Affine_2D& map, Vec2 point, Vec2 normal) {
  return {map.Apply(point), map.Map_Normal(normal)};
}

Clip_Region Half_Plane(const Affine_2D& map, Vec2 point, Vec2 normal) {
  Clip_Region r;
  r.planes[0] = To_Screen(map, point, normal);
  r.planeCount = 1;
  return r;
}

Vec2 Direction(float degrees) {
  const float radians = degrees * kDeg_To_Rad;
  return Vec2(std::cos(radians), std::sin(radians));
}

// The sweep from angle `from` through `sweep` degrees (at most 180) round
// `centre`, in the local units of the image: points clockwise of the start
// ray and anticlockwise of the end ray when clockwise (mirrored otherwise).
Clip_Region Wedge(const Affine_2D& map, Vec2 centre, float from, float sweep, bool clockwise) {
  const float to = clockwise ? from - sweep : from + sweep;
  const Vec2 start = Direction(from), end = Direction(to);
  // cross(d, v) <= 0 means v lies clockwise of d.
  const Vec2 afterStart = clockwise ? Vec2(start.y, -start.x) : Vec2(-start.y, start.x);
  const Vec2 beforeEnd = clockwise ? Vec2(-end.y, end.x) : Vec2(end.y, -end.x);
  Clip_Region r;
  r.planes[0] = To_Screen(map, centre, afterStart);
  r.planes[1] = To_Screen(map, centre, beforeEnd);
  r.planeCount = 2;
  return r;
}

}  // namespace

std::vector<Clip_Region> Fill_Regions(const Image& image, const Graphic_Placement& placement) {
  std::vector<Clip_Region> regions;
  if (image.fillMethod == Fill_Method::None || image.fillAmount >= 1.0f) return regions;
  const float amount = std::max(0.0f, image.fillAmount);
  const Rect_Box& box = placement.box;
  const Affine_2D& map = placement.toScreen;
  switch (image.fillMethod) {
    case Fill_Method::None:
      break;
    case Fill_Method::Horizontal:
      if (image.fillOrigin == 1)
        regions.push_back(Half_Plane(map, Vec2(box.max.x - box.Size().x * amount, 0), Vec2(1, 0)));
      else
        regions.push_back(Half_Plane(map, Vec2(box.min.x + box.Size().x * amount, 0), Vec2(-1, 0)));
      break;
    case Fill_Method::Vertical:
      if (image.fillOrigin == 1)
        regions.push_back(Half_Plane(map, Vec2(0, box.max.y - box.Size().y * amount), Vec2(0, 1)));
      else
        regions.push_back(Half_Plane(map, Vec2(0, box.min.y + box.Size().y * amount), Vec2(0, -1)));
      break;
    case Fill_Method::Radial: {
      static constexpr float kOrigin_Angle[4] = {270, 0, 90, 180};  // bottom, right, top, left
      const float from = kOrigin_Angle[std::clamp(image.fillOrigin, 0, 3)];
      const float sweep = amount * 360.0f;
      const bool clockwise = image.fillClockwise;
      const Vec2 centre = box.Center();
      // A convex wedge spans at most half a turn: more is two wedges.
      regions.push_back(Wedge(map, centre, from, std::min(sweep, 180.0f), clockwise));
      if (sweep > 180.0f)
        regions.push_back(Wedge(map, centre, clockwise ? from - 180.0f : from + 180.0f, sweep - 180.0f, clockwise));
      break;
    }
  }
  // An amount of 0 still gives a region, of no area: nothing is drawn.
  return regions;
}

}  // namespace sortie
