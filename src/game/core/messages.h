#pragma once
// The messages broadcast down an object tree when a unit is destroyed. A
// component that must react implements the interface; the sender calls
//   Broadcast<Destroyed_Linkage_Receiver>(root, [](auto& r) { r.Destroyed_Linkage(); });
// and every receiver in the tree runs at once, inside the sender's step.
#include "platform/object/broadcast.h"

namespace sortie {

// The unit this component belongs to is destroyed: stop working.
struct Destroyed_Linkage_Receiver {
  virtual ~Destroyed_Linkage_Receiver() = default;
  virtual void Destroyed_Linkage() = 0;
};

// The ship this component belongs to is sinking. Only the ship's hull sends
// it; the hull never sends Destroyed_Linkage to itself.
struct Ship_Destroyed_Receiver {
  virtual ~Ship_Destroyed_Receiver() = default;
  virtual void Ship_Destroyed() = 0;
};

inline void Broadcast_Destroyed_Linkage(Game_Object& root) {
  Broadcast<Destroyed_Linkage_Receiver>(root, [](Destroyed_Linkage_Receiver& r) { r.Destroyed_Linkage(); });
}

inline void Broadcast_Ship_Destroyed(Game_Object& root) {
  Broadcast<Ship_Destroyed_Receiver>(root, [](Ship_Destroyed_Receiver& r) { r.Ship_Destroyed(); });
}

}  // namespace sortie
