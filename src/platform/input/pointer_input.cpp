/*
 * Routes queued pointer events to the controls under them. Queue stores events, and
 * Dispatch_Queued passes each one to Handle, which keeps a map of pressed pointers by id. The
 * target is found once, at the press; later drags and the release go to that same object wherever
 * the pointer has moved.
 */
#include "platform/input/pointer_input.h"

#include <map>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_system.h"

namespace sortie {
namespace {

struct Queued_Event {
  int id;
  Pointer_Phase phase;
  Vec2 position;
};

struct Active_Pointer {
  Vec2 position{0};
  Vec2 pressPosition{0};
  Ref<Game_Object> target;  // the object whose controls got the press
};

struct Pointer_State {
  std::vector<Queued_Event> queued;
  std::map<int, Active_Pointer> down;
};
Pointer_State& S() {
  static Pointer_State state;
  return state;
}

// Collected afresh for each send, so a control disabled since the press gets no further calls. An
// object whose handlers are all disabled counts as having none, and Target_At climbs past it.
std::vector<Pointer_Handler*> Handlers(const Game_Object& object) {
  std::vector<Pointer_Handler*> out;
  for (Pointer_Handler* h : object.Get_Components<Pointer_Handler>()) {
    const auto* b = dynamic_cast<const Behaviour*>(h);
    if (b && b->Is_Active_And_Enabled()) out.push_back(h);
  }
  return out;
}

// The nearest object from the touched graphic up its parents that has a
// control: a label on a button passes the touch to the button.
Game_Object* Target_At(Vec2 position) {
  Graphic* hit = UI_System::Raycast(position);
  if (!hit) return nullptr;
  for (Transform* t = &hit->transform(); t; t = t->Parent())
    if (!Handlers(t->gameObject()).empty()) return &t->gameObject();
  return nullptr;
}

template <class Call>
void Send(const Ref<Game_Object>& target, Call call) {
  if (Game_Object* object = target.Get())
    for (Pointer_Handler* h : Handlers(*object)) call(*h);
}

void Release(int id, const Active_Pointer& p, bool mayClick) {
  const Pointer_Event e{id, p.position, p.pressPosition};
  Send(p.target, [&](Pointer_Handler& h) { h.On_Pointer_Up(e); });
  // Looked up after On_Pointer_Up has run, so whatever that handler changed counts. Testing
  // p.target first keeps a press on nothing, released over nothing, from matching as null against
  // null.
  if (mayClick && p.target && Target_At(p.position) == p.target.Get())
    Send(p.target, [&](Pointer_Handler& h) { h.On_Pointer_Click(e); });
}

void Handle(const Queued_Event& event) {
  auto& down = S().down;
  auto found = down.find(event.id);
  switch (event.phase) {
    case Pointer_Phase::Down: {
      // A down without its up (a lost event) ends the old press first.
      if (found != down.end()) {
        const Active_Pointer old = found->second;
        down.erase(found);
        Release(event.id, old, false);
      }
      // A press that hits no control is still recorded with an empty target, so Is_Down and
      // Down_Count include it.
      Active_Pointer p{event.position, event.position, Ref<Game_Object>(Target_At(event.position))};
      down[event.id] = p;
      const Pointer_Event e{event.id, p.position, p.pressPosition};
      Send(p.target, [&](Pointer_Handler& h) { h.On_Pointer_Down(e); });
      break;
    }
    case Pointer_Phase::Move: {
      // Moves of a pointer that is not down are ignored, and a move to the same position sends no
      // drag.
      if (found == down.end() || found->second.position == event.position) break;
      found->second.position = event.position;
      // Handlers get data from a copy, which stays valid even if one of them calls Reset and
      // empties the map.
      const Active_Pointer p = found->second;
      const Pointer_Event e{event.id, p.position, p.pressPosition};
      Send(p.target, [&](Pointer_Handler& h) { h.On_Drag(e); });
      break;
    }
    case Pointer_Phase::Up:
    case Pointer_Phase::Cancel: {
      if (found == down.end()) break;
      Active_Pointer p = found->second;
      p.position = event.position;
      // Erased before the handlers run, so they already see this pointer as up in Is_Down.
      down.erase(found);
      Release(event.id, p, event.phase == Pointer_Phase::Up);
      break;
    }
  }
}

}  // namespace

void Pointer_Input::Queue(int id, Pointer_Phase phase, Vec2 position) {
  S().queued.push_back({id, phase, position});
}

void Pointer_Input::Dispatch_Queued() {
  // Controls may queue more events while handling these (tests do): those
  // wait for the next frame.
  std::vector<Queued_Event> events;
  events.swap(S().queued);
  for (const Queued_Event& e : events) Handle(e);
}

bool Pointer_Input::Is_Down(int id) { return S().down.count(id) != 0; }
size_t Pointer_Input::Down_Count() { return S().down.size(); }

void Pointer_Input::Cancel_All() {
  // This only queues the cancels: the pointers stay down until the next Dispatch_Queued releases
  // them at their last position, without a click.
  for (const auto& [id, p] : S().down) S().queued.push_back({id, Pointer_Phase::Cancel, p.position});
}

void Pointer_Input::Reset() { S() = Pointer_State{}; }

}  // namespace sortie
