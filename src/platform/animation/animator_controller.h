#pragma once
// The authored shape of an Animator: states with a clip each, boolean
// parameters, and transitions taken when their conditions hold.
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace sortie {

struct Animator_State {
  std::string name;
  Clip_Ref clip;  // none: the state holds the pose as it is
  bool loop = true;
};

struct Animator_Condition {
  std::string parameter;
  bool value = true;
};

struct Animator_Transition {
  std::string from;  // "" for any state (never into the state it is already in)
  std::string to;
  std::vector<Animator_Condition> conditions;  // all must hold
};

struct Animator_Controller {
  std::vector<Animator_State> states;
  std::vector<Animator_Transition> transitions;     // tried in this order
  std::vector<std::pair<std::string, bool>> parameters;  // name and starting value
  std::string defaultState;  // "" for the first state

  Animator_State& Add_State(std::string name, Clip_Ref clip, bool loop = true) {
    states.push_back(Animator_State{std::move(name), std::move(clip), loop});
    return states.back();
  }
  void Add_Bool(std::string name, bool initial = false) { parameters.emplace_back(std::move(name), initial); }
  void Add_Transition(std::string from, std::string to, std::vector<Animator_Condition> conditions) {
    transitions.push_back(Animator_Transition{std::move(from), std::move(to), std::move(conditions)});
  }
};

}  // namespace sortie
