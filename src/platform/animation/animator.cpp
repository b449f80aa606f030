/*
 * Steps through a controller's states and poses the object with the clip of the current one. Awake
 * reports authoring mistakes, fills in the parameter values and enters the starting state.
 * Set_Bool only stores a value; Update compares the stored values with the transitions, changes
 * state if one fits, then advances the state's time and applies its clip. States are held by
 * index, so the controller's state list must not shrink or be reordered once a state has been
 * entered.
 */
#include "platform/animation/animator.h"

#include "platform/animation/clip_timing.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/time/time.h"

namespace sortie {

namespace {
const std::string kNo_State;
}

void Animator::Awake() {
  Check_Controller();
  // Values set before waking (by whoever built the object) are kept.
  for (const auto& [name, initial] : controller.parameters)
    if (Find_Parameter(name) < 0) values.emplace_back(name, initial);
  if (controller.states.empty()) return;
  int start = controller.defaultState.empty() ? 0 : Find_State(controller.defaultState);
  if (start < 0) start = 0;
  Enter_State(start);
}

// Only logs; the code that runs later copes with each mistake by itself. A bad default falls back
// to the first state, a transition to an unknown state is passed over, and an undeclared parameter
// reads as false.
void Animator::Check_Controller() const {
  const std::string who = "Animator on '" + gameObject().name + "'";
  if (!controller.defaultState.empty() && Find_State(controller.defaultState) < 0)
    Log::Error(who + ": default state '" + controller.defaultState + "' does not exist; starting in the first state.");
  for (const Animator_Transition& t : controller.transitions) {
    if (!t.from.empty() && Find_State(t.from) < 0)
      Log::Error(who + ": transition from unknown state '" + t.from + "'.");
    if (Find_State(t.to) < 0) Log::Error(who + ": transition to unknown state '" + t.to + "'.");
    for (const Animator_Condition& c : t.conditions) {
      bool declared = false;
      for (const auto& p : controller.parameters) declared = declared || p.first == c.parameter;
      if (!declared) Log::Error(who + ": transition to '" + t.to + "' tests undeclared parameter '" + c.parameter + "'.");
    }
  }
}

int Animator::Find_State(std::string_view name) const {
  for (size_t i = 0; i < controller.states.size(); ++i)
    if (controller.states[i].name == name) return int(i);
  return -1;
}

int Animator::Find_Parameter(std::string_view name) const {
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i].first == name) return int(i);
  return -1;
}

void Animator::Set_Bool(std::string_view name, bool value) {
  int i = Find_Parameter(name);
  if (i < 0) {
    bool declared = false;
    for (const auto& p : controller.parameters) declared = declared || p.first == name;
    if (!declared) {
      Log::Error("Animator on '" + gameObject().name + "' has no parameter '" + std::string(name) + "'.");
      return;
    }
    // Awake finds this entry and leaves it alone, so the value set here wins over the controller's
    // starting value.
    values.emplace_back(std::string(name), value);  // not awake yet
    return;
  }
  values[i].second = value;
}

bool Animator::Get_Bool(std::string_view name) const {
  const int i = Find_Parameter(name);
  // Before Awake has copied the starting values, the controller's own list answers for parameters
  // not yet set.
  if (i >= 0) return values[i].second;
  for (const auto& p : controller.parameters)
    if (p.first == name) return p.second;
  return false;
}

const std::string& Animator::Current_State() const {
  return current >= 0 ? controller.states[current].name : kNo_State;
}

bool Animator::Conditions_Hold(const Animator_Transition& t) const {
  // A transition without conditions holds at once, so it is taken at the first update that reaches
  // it.
  for (const Animator_Condition& c : t.conditions)
    if (Get_Bool(c.parameter) != c.value) return false;
  return true;
}

void Animator::Enter_State(int index) {
  current = index;
  stateTime = 0;
  const Animator_State& state = controller.states[index];
  if (!state.clip) {
    binding.Clear();
    return;
  }
  binding.Bind(*state.clip, gameObject());
  // Poses the first moment now, so a state entered in Awake does not wait for an update to show.
  binding.Apply(*state.clip, 0.0f);
}

void Animator::Update() {
  if (current < 0) return;
  // At most one transition an update, so transitions that point at each other
  // cannot spin within a frame.
  for (const Animator_Transition& t : controller.transitions) {
    // Without the test against the current state, an any-state transition whose conditions stay
    // true would re-enter its target every update and hold the clip near its start.
    const bool fromHere = t.from.empty() ? t.to != Current_State() : t.from == Current_State();
    if (!fromHere || !Conditions_Hold(t)) continue;
    const int target = Find_State(t.to);
    // The search goes on, so a later transition that fits can still be taken.
    if (target < 0) continue;
    Enter_State(target);
    break;
  }
  // Also counts for a state entered just above: at 1/60 s a frame, its first update shows the clip
  // at 1/60 s, not at 0.
  stateTime += Time::Delta_Time();
  const Animator_State& state = controller.states[current];
  if (state.clip) binding.Apply(*state.clip, Clip_Sample_Time(*state.clip, stateTime, state.loop));
}

}  // namespace sortie
