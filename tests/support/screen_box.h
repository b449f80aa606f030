#pragma once
// A named rectangle on the screen, grown point by point, for the tests that
// check what the interface covers.
#include <string>

#include "platform/math/types.h"

namespace sortie::test {

struct Box {
  std::string name;
  Vec2 min{1e9f}, max{-1e9f};
  void Add(Vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
  bool Inside(const Box& o) const { return min.x >= o.min.x && min.y >= o.min.y && max.x <= o.max.x && max.y <= o.max.y; }
};

}  // namespace sortie::test
