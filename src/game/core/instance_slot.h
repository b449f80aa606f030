#pragma once
// The static slot through which other components reach a scene's single
// controller (the radar, the score manager, ...). It is a weak handle, so it
// reads empty once its object goes; and every slot joins one list, so a fresh
// world (a test, a new run) clears them all at once without naming each.
#include "platform/object/ref.h"

namespace sortie {

class Instance_Slot_Base {
 public:
  // Empties every slot of the program.
  static void Reset_All() {
    for (Instance_Slot_Base* s = First(); s; s = s->next) s->Clear();
  }

 protected:
  Instance_Slot_Base() : next(First()) { First() = this; }
  ~Instance_Slot_Base() = default;  // slots are statics: they never leave the list
  virtual void Clear() = 0;

 private:
  static Instance_Slot_Base*& First() {
    static Instance_Slot_Base* first = nullptr;
    return first;
  }
  Instance_Slot_Base* next;
};

template <class T>
class Instance_Slot final : public Instance_Slot_Base, public Ref<T> {
 public:
  Instance_Slot() = default;
  Instance_Slot(const Instance_Slot&) = delete;
  Instance_Slot& operator=(const Ref<T>& r) {
    Ref<T>::operator=(r);
    return *this;
  }
  Instance_Slot& operator=(T* object) { return *this = Ref<T>(object); }

 private:
  void Clear() override { this->Reset(); }
};

}  // namespace sortie
