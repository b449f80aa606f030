// Reporting the contacts of a step, after it, to the behaviours on both sides.
#include "platform/object/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace sortie {
namespace {

// The receivers on a side: its collider's object, then its body's object when
// the body sits elsewhere (a wing's collider on a child of the fuselage body).
template <class Receiver>
void Collect_Receivers(Collider& collider, Rigidbody* body, std::vector<Ref<Behaviour>>& out) {
  out.clear();
  auto From = [&](const Game_Object& object) {
    for (const auto& component : object.Components()) {
      if (component->Is_Pending_Destroy()) continue;
      auto* behaviour = dynamic_cast<Behaviour*>(component.get());
      if (behaviour && dynamic_cast<Receiver*>(behaviour)) out.emplace_back(behaviour);
    }
  };
  From(collider.gameObject());
  if (body && &body->gameObject() != &collider.gameObject()) From(body->gameObject());
}

// A receiver disabled or removed by an earlier report hears nothing more.
template <class Receiver, class Call>
void Call_Receivers(const std::vector<Ref<Behaviour>>& receivers, Call&& call) {
  for (const Ref<Behaviour>& ref : receivers) {
    Behaviour* behaviour = ref.Get();
    if (!behaviour || !behaviour->Is_Active_And_Enabled()) continue;
    call(*dynamic_cast<Receiver*>(behaviour));
  }
}

}  // namespace

bool Physics_World::Event_Still_Valid(const Contact_Event& ev) const {
  auto Side_Valid = [&](int slot, uint32_t serial, int body, uint32_t bodySerial) {
    if (slot >= static_cast<int>(entries.size())) return false;
    const Collider_Entry& e = entries[slot];
    if (!e.collider || e.serial != serial || Is_Going(*e.collider)) return false;
    if (body < 0) return true;
    if (body >= static_cast<int>(bodies.size())) return false;
    const Body_Entry& b = bodies[body];
    return b.body && b.serial == bodySerial && !b.body->Is_Pending_Destroy();
  };
  return Side_Valid(ev.a, ev.serialA, ev.bodyA, ev.bodySerialA) &&
         Side_Valid(ev.b, ev.serialB, ev.bodyB, ev.bodySerialB);
}

void Physics_World::Dispatch_Contacts() {
  if (events.empty()) return;
  // Reports may register and remove colliders; work on this step's list.
  const std::vector<Contact_Event> pending = std::move(events);
  events.clear();
  std::vector<Ref<Behaviour>> receiversA, receiversB;
  for (const Contact_Event& ev : pending) {
    // A collider or body removed by an earlier report takes no further contacts.
    if (!Event_Still_Valid(ev)) continue;
    Collider& a = *entries[ev.a].collider;
    Collider& b = *entries[ev.b].collider;
    Rigidbody* bodyA = ev.bodyA >= 0 ? bodies[ev.bodyA].body : nullptr;
    Rigidbody* bodyB = ev.bodyB >= 0 ? bodies[ev.bodyB].body : nullptr;
    if (ev.trigger) {
      Collect_Receivers<Trigger_Receiver>(a, bodyA, receiversA);
      Collect_Receivers<Trigger_Receiver>(b, bodyB, receiversB);
      Ref<Collider> refA(a), refB(b);
      Call_Receivers<Trigger_Receiver>(receiversA, [&](Trigger_Receiver& r) {
        if (refB) r.On_Trigger_Enter(b);
      });
      Call_Receivers<Trigger_Receiver>(receiversB, [&](Trigger_Receiver& r) {
        if (refA) r.On_Trigger_Enter(a);
      });
      continue;
    }
    Collision forA;
    forA.collider = &b;
    forA.rigidbody = bodyB;
    forA.gameObject = bodyB ? &bodyB->gameObject() : &b.gameObject();
    forA.relativeVelocity = ev.velocityA - ev.velocityB;
    forA.contacts.push_back({ev.point, ev.normal});
    Collision forB;
    forB.collider = &a;
    forB.rigidbody = bodyA;
    forB.gameObject = bodyA ? &bodyA->gameObject() : &a.gameObject();
    forB.relativeVelocity = ev.velocityB - ev.velocityA;
    forB.contacts.push_back({ev.point, -ev.normal});
    Collect_Receivers<Collision_Receiver>(a, bodyA, receiversA);
    Collect_Receivers<Collision_Receiver>(b, bodyB, receiversB);
    Call_Receivers<Collision_Receiver>(receiversA, [&](Collision_Receiver& r) { r.On_Collision_Enter(forA); });
    Call_Receivers<Collision_Receiver>(receiversB, [&](Collision_Receiver& r) { r.On_Collision_Enter(forB); });
  }
}

}  // namespace sortie
