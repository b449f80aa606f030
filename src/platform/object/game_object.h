#pragma once
// A game object: name, tag, layer, active flag, one Transform and an ordered
// list of components. Objects are owned by their scene; game code holds Refs.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/transform.h"

namespace sortie {

class Game_Object final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31
  Transform transform;

  Game_Object(Scene& scene, std::string name);
  Game_Object(const Game_Object&) = delete;
  ~Game_Object() override;

  Scene& scene() const { return *ownerScene; }
  bool Active_Self() const { return activeSelf; }
  bool Active_In_Hierarchy() const { return activeInHierarchy; }
  // Activating wakes components that never woke; deactivating disables the
  // enabled ones and ends their routines.
  void Set_Active(bool active);
  bool Compare_Tag(std::string_view t) const { return tag == t; }
  bool Is_Pending_Destroy() const { return pendingDestroy; }

  // Adds a component. Outside a scene build its Awake and On_Enable run at
  // once (if the object is active); inside one they run when the build ends,
  // after the template has set the component's authored values.
  template <class T, class... Args>
  T& Add_Component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    if constexpr (std::is_copy_constructible_v<T>) {
      Set_Copier(ref, [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      });
    }
    Attach(std::move(owned));
    return ref;
  }

  template <class T>
  T* Get_Component() const {
    if constexpr (std::is_same_v<T, Transform>) {
      return const_cast<Transform*>(&transform);
    } else {
      for (const auto& c : components)
        if (!c->Is_Pending_Destroy())
          if (auto* t = dynamic_cast<T*>(c.get())) return t;
      return nullptr;
    }
  }
  template <class T>
  std::vector<T*> Get_Components() const {
    std::vector<T*> out;
    for (const auto& c : components)
      if (!c->Is_Pending_Destroy())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Self first, then each ancestor.
  template <class T>
  T* Get_Component_In_Parent() const {
    for (const Transform* t = &transform; t; t = t->Parent())
      if (T* found = t->gameObject().Get_Component<T>()) return found;
    return nullptr;
  }
  // Depth-first, self first; inactive objects are skipped unless asked for.
  template <class T>
  std::vector<T*> Get_Components_In_Children(bool includeInactive = false) const {
    std::vector<T*> out;
    Collect_In_Children<T>(*this, includeInactive, out);
    return out;
  }
  template <class T>
  T* Get_Component_In_Children(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* t = Get_Component<T>()) return t;
    for (Transform* child : transform.Children())
      if (T* t = child->gameObject().Get_Component_In_Children<T>(includeInactive)) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

 private:
  friend class Scene;
  friend class Transform;
  template <class T>
  static void Collect_In_Children(const Game_Object& o, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !o.activeInHierarchy) return;
    for (T* t : o.Get_Components<T>()) out.push_back(t);
    for (Transform* child : o.transform.Children()) Collect_In_Children<T>(child->gameObject(), includeInactive, out);
  }
  static void Set_Copier(Component& c, Component::Copier copier) { c.copier = copier; }
  void Attach(std::unique_ptr<Component> component);
  void Refresh_Active_In_Hierarchy();

  Scene* ownerScene;
  std::vector<std::unique_ptr<Component>> components;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool pendingDestroy = false;
  bool leaving = false;  // removed in the destruction round under way
  size_t sceneSlot = 0;  // index in the scene's object list
};

inline Transform& Component::transform() const { return owner->transform; }

}  // namespace sortie
