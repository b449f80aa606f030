#pragma once
// Weak handles. Every engine object (game object or component) owns a slot in
// one registry; a Ref names the slot and the generation it was made for, so a
// handle to a destroyed object reads false and can never reach freed memory.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace sortie {

class Object;

struct Object_Handle {
  uint32_t index = 0;       // 0 is never a live slot
  uint32_t generation = 0;
  bool operator==(const Object_Handle&) const = default;
};

class Object_Registry {
 public:
  static Object_Handle Register(Object* object);
  static void Unregister(Object_Handle handle);
  static Object* Lookup(Object_Handle handle) {
    const auto& slots = Slots();
    if (handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }
  // Cloning maps references to copies before the copies exist: it reserves
  // their handles, then has each copy take its reserved handle when it is
  // constructed (Claim_Next), or gives an unused one back (Release_Reserved).
  static Object_Handle Reserve();
  static void Claim_Next(Object_Handle reserved);
  static void Release_Reserved(Object_Handle reserved);
  static size_t Live_Count();

  // While a tree is being cloned, references that are copied and point into the
  // source tree are redirected to the copies.
  struct Remap {
    virtual ~Remap() = default;
    virtual Object_Handle Map(Object_Handle from) const = 0;
  };
  static const Remap* Active_Remap() { return activeRemap; }
  static void Set_Active_Remap(const Remap* remap) { activeRemap = remap; }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static inline const Remap* activeRemap = nullptr;
};

void Report_Dead_Ref();  // logs the error; see Ref::operator->

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object);  // defined below, needs Object's handle
  Ref(T& object) : Ref(&object) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  Ref(const Ref<U>& other) : handle(other.Handle()) {
    Remap_If_Cloning();
  }
  Ref(const Ref& other) : handle(other.handle) { Remap_If_Cloning(); }
  Ref& operator=(const Ref& other) {
    handle = other.handle;
    Remap_If_Cloning();
    return *this;
  }

  T* Get() const { return static_cast<T*>(Object_Registry::Lookup(handle)); }
  explicit operator bool() const { return Get() != nullptr; }
  // Reaching through a dead handle is a checked error: it is logged and the
  // program stops here, instead of touching freed memory.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  bool operator==(const Ref& other) const { return handle == other.handle; }
  bool operator==(const T* other) const { return Get() == other; }
  Object_Handle Handle() const { return handle; }
  static Ref From_Handle(Object_Handle h) {
    Ref r;
    r.handle = h;
    return r;
  }
  void Reset() { handle = {}; }

 private:
  T* Checked() const {
    T* p = Get();
    if (!p) Report_Dead_Ref();
    return p;
  }
  void Remap_If_Cloning() {
    if (const auto* remap = Object_Registry::Active_Remap()) handle = remap->Map(handle);
  }
  Object_Handle handle;
};

}  // namespace sortie

namespace std {
// Refs as keys of hash maps: by the handle they name.
template <class T>
struct hash<sortie::Ref<T>> {
  size_t operator()(const sortie::Ref<T>& r) const noexcept {
    const auto h = r.Handle();
    return std::hash<uint64_t>{}((uint64_t(h.index) << 32) | h.generation);
  }
};
}  // namespace std
