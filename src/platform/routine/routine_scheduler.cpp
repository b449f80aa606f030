#include "platform/routine/routine_scheduler.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/log/log.h"
#include "platform/object/address_filter.h"
#include "platform/object/game_object.h"
#include "platform/time/frame_timer.h"
#include "platform/time/time.h"

namespace sortie {
namespace {
// A started routine, with a copy of its wait taken whenever its body
// suspends, so the resume step walks this array alone and reaches into a
// routine's frame only to resume it (or to ask a Wait_Until).
struct Entry {
  Routine::Handle handle;
  Ref<Behaviour> owner;
  const Behaviour* ownerAddress;  // compared with the changed owners, never followed
  uint32_t epoch;
  Wait_Kind kind;
  uint64_t id;
  double target;
  double elapsed;
  int64_t beganFrame;
};
// A set of owners with an address filter in front, so asking about an owner
// that is not in it (nearly every waiting routine, every frame) costs a bit
// test instead of a hash-table probe.
class Owner_Set {
 public:
  void Insert(const Behaviour* owner) {
    filter.Add(owner);
    owners.insert(owner);
  }
  bool Contains(const Behaviour* owner) const { return filter.May_Hold(owner) && owners.count(owner) != 0; }
  void Clear() {
    if (owners.empty()) return;
    owners.clear();
    filter.Clear();
  }
  void Swap(Owner_Set& other) {
    owners.swap(other.owners);
    std::swap(filter, other.filter);
  }

 private:
  std::unordered_set<const Behaviour*> owners;
  Address_Filter filter;
};

struct Owner_Record {
  Ref<Behaviour> owner;
  uint32_t epoch;
};
struct Scheduler_State {
  std::vector<Entry> entries;
  std::unordered_map<uint64_t, Owner_Record> running;
  // Routines stopped by handle whose entry has not been dropped yet. Nearly
  // always empty, so the resume step asks no table about the others.
  std::unordered_set<uint64_t> stopped;
  // Owners whose routines may have ended since the last resume step (see
  // Owner_Changed); only their entries need their owner looked at.
  Owner_Set changed, checking;
  bool allChanged = true;
  uint64_t nextId = 0;
};
Scheduler_State& S() {
  static Scheduler_State* state = new Scheduler_State;  // outlives every scene; see scene_manager.cpp
  return *state;
}

bool Owner_Alive(const Ref<Behaviour>& owner, uint32_t epoch) {
  const Behaviour* b = owner.Get();
  return b && Routine_Scheduler_Access::Epoch(*b) == epoch && !b->gameObject().Is_Pending_Destroy() &&
         b->gameObject().Active_In_Hierarchy();
}

void Take_Wait(Entry& e) {
  const Routine::Waiter& w = e.handle.promise().wait;
  e.kind = w.kind;
  e.target = w.target;
  e.elapsed = w.elapsed;
  e.beganFrame = w.beganFrame;
}

// The frame's times, read once per resume step (they change only between frames).
struct Frame_Times {
  float scaled;
  float unscaled;
};

bool Wait_Over(Entry& e, const Frame_Times& times) {
  switch (e.kind) {
    case Wait_Kind::None:
    case Wait_Kind::Frame:
      return true;
    case Wait_Kind::Scaled:
      e.elapsed += times.scaled;
      return Frame_Timer::Is_Over(e.elapsed, e.target);
    case Wait_Kind::Realtime:
      e.elapsed += times.unscaled;
      return Frame_Timer::Is_Over(e.elapsed, e.target);
    case Wait_Kind::Until: {
      const auto& predicate = e.handle.promise().wait.predicate;
      return !predicate || predicate();
    }
  }
  return true;
}

// Whether the entry's owner may have gone since the last resume step: it was
// alive then (or when the routine started), and only the changes reported to
// Owner_Changed can end it.
bool Owner_May_Have_Changed(const Scheduler_State& s, const Entry& e, bool allChanged) {
  if (allChanged || s.allChanged) return true;
  return s.checking.Contains(e.ownerAddress) || s.changed.Contains(e.ownerAddress);
}

bool Stopped(const Scheduler_State& s, uint64_t id) { return !s.stopped.empty() && s.stopped.count(id) != 0; }

void Finish(Entry& e) {
  if (e.handle) e.handle.destroy();
  e.handle = {};
  Scheduler_State& s = S();
  s.running.erase(e.id);
  if (!s.stopped.empty()) s.stopped.erase(e.id);
}
}  // namespace

uint32_t Routine_Scheduler_Access::Epoch(const Behaviour& b) { return b.routineEpoch; }

void Routine::promise_type::unhandled_exception() {
  Log::Error("A routine stopped on an unhandled exception.");
}

void Routine::promise_type::Begin_Wait(Wait_Seconds w) {
  wait = {Wait_Kind::Scaled, w.seconds, 0, Time::Frame_Count(), {}};
}
void Routine::promise_type::Begin_Wait(Wait_Seconds_Realtime w) {
  wait = {Wait_Kind::Realtime, w.seconds, 0, Time::Frame_Count(), {}};
}
void Routine::promise_type::Begin_Wait(Next_Frame) { wait = {Wait_Kind::Frame, 0, 0, Time::Frame_Count(), {}}; }
void Routine::promise_type::Begin_Wait(Wait_Until w) {
  wait = {Wait_Kind::Until, 0, 0, Time::Frame_Count(), std::move(w.predicate)};
}

bool Routine_Handle::Is_Running() const {
  auto& running = S().running;
  auto it = running.find(id);
  return it != running.end() && Owner_Alive(it->second.owner, it->second.epoch);
}

Routine_Handle Routine_Scheduler::Start(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  Scheduler_State& s = S();
  const uint64_t id = ++s.nextId;
  const uint32_t epoch = Routine_Scheduler_Access::Epoch(owner);
  s.running[id] = {Ref<Behaviour>(owner), epoch};
  // The body runs at once, up to its first wait.
  h.resume();
  if (h.done() || Stopped(s, id) || !Owner_Alive(Ref<Behaviour>(owner), epoch)) {
    h.destroy();
    s.running.erase(id);
    s.stopped.erase(id);
    return {id};
  }
  Entry& e = s.entries.emplace_back(Entry{h, Ref<Behaviour>(owner), &owner, epoch, Wait_Kind::None, id, 0, 0, 0});
  Take_Wait(e);
  return {id};
}

void Routine_Scheduler::Stop(Routine_Handle handle) {
  // The frame itself is freed by the next resume step (or at once if it is
  // not running now), never while its own body is on the stack.
  Scheduler_State& s = S();
  if (s.running.erase(handle.id)) s.stopped.insert(handle.id);
}

void Routine_Scheduler::Owner_Changed(const Behaviour& owner) { S().changed.Insert(&owner); }

void Routine_Scheduler::All_Owners_Changed() { S().allChanged = true; }

void Routine_Scheduler::Resume_All() {
  Scheduler_State& s = S();
  const int64_t frame = Time::Frame_Count();
  const Frame_Times times{Time::Delta_Time(), Time::Unscaled_Delta_Time()};
  const size_t count = s.entries.size();
  // Changes reported from here on (by the bodies resumed below) stay in
  // `changed` for the next step too, since they may concern entries already
  // passed in this one.
  s.checking.Swap(s.changed);
  s.changed.Clear();
  const bool allChanged = std::exchange(s.allChanged, false);
  bool finished = false;
  for (size_t i = 0; i < count; ++i) {
    Entry& waiting = s.entries[i];
    if (!waiting.handle) continue;
    if (Stopped(s, waiting.id) ||
        (Owner_May_Have_Changed(s, waiting, allChanged) && !Owner_Alive(waiting.owner, waiting.epoch))) {
      Finish(waiting);
      finished = true;
      continue;
    }
    if (waiting.beganFrame >= frame) continue;  // began this frame: resumes in a later one
    if (!Wait_Over(waiting, times)) continue;
    // Never resumed on the word of the change reports alone.
    if (!Owner_Alive(waiting.owner, waiting.epoch)) {
      Finish(waiting);
      finished = true;
      continue;
    }
    Routine::Handle h = waiting.handle;
    h.resume();  // may start routines: entries can grow and move
    Entry& e = s.entries[i];
    if (h.done() || Stopped(s, e.id) || !Owner_Alive(e.owner, e.epoch)) {
      Finish(e);
      finished = true;
    } else {
      Take_Wait(e);
    }
  }
  s.checking.Clear();
  if (finished) std::erase_if(s.entries, [](const Entry& e) { return !e.handle; });
}

size_t Routine_Scheduler::Running_Count() { return S().entries.size(); }

void Routine_Scheduler::Clear() {
  Scheduler_State& s = S();
  for (Entry& e : s.entries)
    if (e.handle) e.handle.destroy();
  s.entries.clear();
  s.running.clear();
  s.stopped.clear();
  s.changed.Clear();
  s.checking.Clear();
  s.allChanged = true;
}

}  // namespace sortie
