#pragma once
// The common base of game objects and components: a registry slot, so weak
// handles can tell whether it still exists.
#include <string>

#include "platform/object/ref.h"

namespace sortie {

class Object {
 public:
  Object() : handle(Object_Registry::Register(this)) {}
  // A copy is a new object with a slot of its own. While a tree is cloned
  // the slot was reserved beforehand (Object_Registry::Reserve), so that
  // references into the tree could be pointed at the copy before it existed;
  // the copy claims it here, in the order the clone reserved them.
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { Object_Registry::Unregister(handle); }

  Object_Handle Handle() const { return handle; }

 private:
  Object_Handle handle;
};

template <class T>
Ref<T>::Ref(T* object) {
  if (object) handle = static_cast<const Object*>(object)->Handle();
}

// A Ref to whatever derived type an object really is, if it is one.
template <class T, class U>
Ref<T> Ref_Cast(const Ref<U>& from) {
  return Ref<T>(dynamic_cast<T*>(from.Get()));
}

}  // namespace sortie
