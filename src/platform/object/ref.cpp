#include "platform/object/object.h"

#include <cstdlib>

#include "platform/log/log.h"

namespace sortie {

std::vector<Object_Registry::Slot>& Object_Registry::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 stays empty: the null handle
  return slots;
}

namespace {
std::vector<uint32_t>& Free_Slots() {
  static std::vector<uint32_t> free;
  return free;
}
size_t& Live() {
  static size_t live = 0;
  return live;
}
// Set while cloning: the handle reserved for the next object constructed.
Object_Handle& Pending_Reserved() {
  static Object_Handle pending;
  return pending;
}
}  // namespace

Object_Handle Object_Registry::Reserve() {
  auto& slots = Slots();
  auto& free = Free_Slots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  return {index, slots[index].generation};
}

Object_Handle Object_Registry::Register(Object* object) {
  Object_Handle handle = Pending_Reserved();
  if (handle.index != 0) {
    Pending_Reserved() = {};
  } else {
    handle = Reserve();
  }
  Slots()[handle.index].object = object;
  ++Live();
  return handle;
}

void Object_Registry::Claim_Next(Object_Handle reserved) { Pending_Reserved() = reserved; }

void Object_Registry::Release_Reserved(Object_Handle reserved) {
  ++Live();  // Unregister counts it down again
  Unregister(reserved);
}

void Object_Registry::Unregister(Object_Handle handle) {
  auto& slots = Slots();
  if (handle.index == 0 || handle.index >= slots.size()) return;
  Slot& slot = slots[handle.index];
  if (slot.generation != handle.generation) return;
  slot.object = nullptr;
  // A generation that wraps back to an old value after four billion reuses of
  // one slot is accepted; nothing keeps a handle that long.
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  Free_Slots().push_back(handle.index);
  --Live();
}

size_t Object_Registry::Live_Count() { return Live(); }

Object::Object(const Object&) : handle(Object_Registry::Register(this)) {}

void Report_Dead_Ref() {
  Log::Error("A reference to a destroyed object was used.");
  std::abort();
}

}  // namespace sortie
