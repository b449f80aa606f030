#pragma once
// Components are allocated from pools by size, so the behaviours the frame
// loop walks lie next to each other in memory instead of between their
// objects: the loop's cost per behaviour then stays flat as scenes grow.
#include <cstddef>

namespace sortie {

class Component_Pool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* p, std::size_t size);
};

}  // namespace sortie
