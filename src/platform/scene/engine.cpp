/*
 * Advances the program by one frame at a time and fans each stage out to registered services. A
 * frame runs input, fixed steps, updates, routines, late updates and then cleanup, so later stages
 * see the results of earlier ones. Services are held by pointer and not owned, in registration
 * order, which is also their calling order.
 */
#include "platform/scene/engine.h"

#include <algorithm>
#include <vector>

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/application.h"
#include "platform/system/screen.h"
#include "platform/time/time.h"

namespace sortie {
namespace {
std::vector<Frame_Service*>& Services() {
  static std::vector<Frame_Service*> services;
  return services;
}
// Services may register while the loop walks them: iterate by index.
template <class Call>
void For_Each_Service(Call call) {
  auto& services = Services();
  // The size is read again on each turn, so a service added during a pass is still called in that
  // pass.
  for (size_t i = 0; i < services.size(); ++i) call(*services[i]);
}
}  // namespace

void Engine::Add_Service(Frame_Service& service) {
  auto& services = Services();
  // Adding the same service twice has no effect, so it is called once per stage.
  if (std::find(services.begin(), services.end(), &service) == services.end()) services.push_back(&service);
}

void Engine::Remove_Service(Frame_Service& service) { std::erase(Services(), &service); }

void Engine::Scene_Loaded() {
  For_Each_Service([](Frame_Service& s) { s.Scene_Loaded(); });
}

void Engine::Run_Frame(double unscaledSeconds) {
  Time::Begin_Frame(unscaledSeconds);

  Input::Begin_Frame();
  For_Each_Service([](Frame_Service& s) { s.Poll_Input(); });

  // May run several times or not at all in one frame.
  while (Time::Take_Fixed_Step()) {
    Time::Set_In_Fixed_Step(true);
    Scene_Manager::Active().Run_Fixed_Update();
    For_Each_Service([](Frame_Service& s) { s.Fixed_Step(Time::kFixed_Delta_Time); });
    Time::Set_In_Fixed_Step(false);
  }

  Scene_Manager::Active().Run_Start_And_Update();
  // Follows every Update, so a Wait_Until predicate sees this frame's updated state.
  Routine_Scheduler::Resume_All();
  For_Each_Service([](Frame_Service& s) { s.Late_Simulate(Time::Delta_Time()); });
  Scene_Manager::Active().Run_Late_Update();
  Scene_Manager::Active().Run_After_Camera_Update();

  Scene_Manager::Active().Flush_Destroyed();
  Scene_Manager::Apply_Pending_Load();
  For_Each_Service([](Frame_Service& s) { s.End_Frame(); });
  // Drawing is the caller's: the window and the page render after this
  // returns; headless runs do not.
}

void Engine::Application_Pause(bool paused) { Scene_Manager::Active().Send_Application_Pause(paused); }

void Engine::Application_Quit() { Scene_Manager::Active().Send_Application_Quit(); }

void Engine::Reset() {
  Scene_Manager::Reset();
  Routine_Scheduler::Clear();
  // Services stay registered through a reset; those that register from a function-local static
  // would not do so again.
  For_Each_Service([](Frame_Service& s) { s.Reset(); });
  Time::Reset();
  Input::Reset();
  Application::Reset();
  Screen::Reset();
  Random::Reset();
  // Comes last, so lines logged by the resets above are cleared as well.
  Log::Clear();
}

}  // namespace sortie
