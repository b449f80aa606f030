#pragma once
// Messages: a broadcast calls one operation on every component of an object
// and of all its descendants that implements the message's interface, at once,
// inside the sender's call. No receiver is required.
//
//   struct Destroyed_Linkage_Receiver { virtual void Destroyed_Linkage() = 0; };
//   Broadcast<Destroyed_Linkage_Receiver>(root, [](auto& r) { r.Destroyed_Linkage(); });
//
// Inactive descendants and disabled components receive it too: a message
// like "this unit is destroyed" must reach parts that are switched off now.
#include <vector>

#include "platform/object/game_object.h"

namespace sortie {

template <class Receiver, class Call>
void Broadcast(Game_Object& root, Call&& call) {
  // The receivers are gathered first: a receiver may add or remove children
  // or components while it runs, and every receiver found is called once.
  std::vector<std::pair<Ref<Component>, Receiver*>> receivers;
  std::vector<Game_Object*> stack{&root};
  while (!stack.empty()) {
    Game_Object* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->Components())
      if (auto* r = dynamic_cast<Receiver*>(c.get())) receivers.emplace_back(Ref<Component>(c.get()), r);
    const auto& children = o->transform.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  for (auto& [component, receiver] : receivers)
    if (component) call(*receiver);
}

}  // namespace sortie
