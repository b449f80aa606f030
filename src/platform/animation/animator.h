#pragma once
// A small state machine of clips driven by boolean parameters: a ship sails in
// its idle state until Set_Bool("Dead", true) moves it into its sinking state.
// Runs on scaled time; a disabled Animator holds its pose but still takes
// parameter changes.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/clip_binding.h"
#include "platform/object/component.h"

namespace sortie {

class Animator : public Behaviour {
 public:
  Animator_Controller controller;

  // Takes effect at the Animator's next update. An unknown name logs an error.
  void Set_Bool(std::string_view name, bool value);
  bool Get_Bool(std::string_view name) const;

  // "" before the Animator has woken or when it has no states.
  const std::string& Current_State() const;
  double State_Time() const { return stateTime; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  int Find_State(std::string_view name) const;
  int Find_Parameter(std::string_view name) const;
  bool Conditions_Hold(const Animator_Transition& t) const;
  void Enter_State(int index);
  void Check_Controller() const;

  std::vector<std::pair<std::string, bool>> values;  // live parameter values
  int current = -1;
  double stateTime = 0;
  Clip_Binding binding;
};

}  // namespace sortie
