#pragma once
// The enabled components of one kind, in the order they were enabled. The
// renderer walks these lists every frame instead of searching the scene.
// Components join in On_Enable and leave in On_Disable, which the scene runs
// before a component is destroyed, so the list never holds a dead pointer.
#include <algorithm>
#include <vector>

namespace sortie {

template <class T>
class Component_Registry {
 public:
  static const std::vector<T*>& All() { return Items(); }
  static void Add(T* item) {
    auto& items = Items();
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  }
  static void Remove(T* item) { std::erase(Items(), item); }

 private:
  // Never destroyed: a scene unloaded while the program exits still has its
  // components leave the list after other statics are gone.
  static std::vector<T*>& Items() {
    static auto* items = new std::vector<T*>();
    return *items;
  }
};

}  // namespace sortie
