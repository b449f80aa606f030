/*
 * Drives the engine's global state on behalf of a test. The constructor resets that state and then
 * hooks the log, scenes go through the scene manager, frames through the engine, and control input
 * through the presser. Apart from one flag, everything lives in statics, so two worlds alive at
 * once would disturb each other.
 */
#include "support/test_world.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/ui/control_presser.h"
#include "platform/ui/on_screen_joystick.h"

namespace sortie::test {

Test_World::Test_World() {
  // Must come before the sink is set, because the reset removes any sink. The destructor's reset
  // likewise drops this one, which captures `this`.
  Reset_Everything();
  Log::Set_Sink([this](const Log_Line& line) {
    if (line.level == Log_Level::Error && !errorsExpected) ADD_FAILURE() << "Unexpected error line: " << line.text;
  });
}

Test_World::~Test_World() { Reset_Everything(); }

Scene& Test_World::Load(std::function<void(Scene&)> build, std::string name) {
  // `name` is copied here, not moved, because the load below still needs it.
  Scene_Manager::Register(name, std::move(build));
  Scene_Manager::Load_Scene_Now(name);
  return Scene_Manager::Active();
}

void Test_World::Add_Scene(std::string name, std::function<void(Scene&)> build) {
  Scene_Manager::Register(std::move(name), std::move(build));
}

Scene& Test_World::scene() const { return Scene_Manager::Active(); }

void Test_World::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) Engine::Run_Frame(dt);
}

void Test_World::Advance_Seconds(double seconds, double dt) {
  // The small margin absorbs rounding: sixty steps of 1/60 may sum to just under 1.0, which would
  // otherwise cost an extra frame.
  const double until = Time::Unscaled_Time() + seconds - 1e-9;
  while (Time::Unscaled_Time() < until) Engine::Run_Frame(dt);
}

// A test that works a control its scene lacks has a fault: an error line
// fails it unless it expects errors.
void Test_World::Press(const std::string& control) {
  if (!Control_Presser::Press(control)) Log::Error("Test world: no control named '" + control + "' in this scene.");
}
void Test_World::Release(const std::string& control) {
  if (!Control_Presser::Release(control)) Log::Error("Test world: no control named '" + control + "' in this scene.");
}

namespace {
On_Screen_Joystick* Scene_Stick() {
  // On a null result the callers do nothing more.
  On_Screen_Joystick* stick = Scene_Manager::Active().Find_Object_Of_Type<On_Screen_Joystick>();
  if (!stick) Log::Error("Test world: this scene has no on-screen stick.");
  return stick;
}
}  // namespace

void Test_World::Set_Stick(float horizontal, float vertical) {
  if (On_Screen_Joystick* stick = Scene_Stick()) Control_Presser::Hold_Stick(*stick, Vec2(horizontal, vertical));
}
void Test_World::Release_Stick() {
  if (On_Screen_Joystick* stick = Scene_Stick()) Control_Presser::Let_Go_Stick(*stick);
}

bool Test_World::Log_Contains(std::string_view text) const {
  // An empty `text` matches as soon as the log holds one line.
  for (const Log_Line& l : Log::Lines())
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

std::vector<std::string> Test_World::Log_Lines() const {
  std::vector<std::string> out;
  for (const Log_Line& l : Log::Lines()) out.push_back(l.text);
  return out;
}

std::vector<std::string> Test_World::Error_Lines() const {
  std::vector<std::string> out;
  // Expected errors are listed too; `errorsExpected` only stops them failing the test.
  for (const Log_Line& l : Log::Lines())
    if (l.level == Log_Level::Error) out.push_back(l.text);
  return out;
}

}  // namespace sortie::test
