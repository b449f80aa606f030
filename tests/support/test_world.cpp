#include "support/test_world.h"

#include <gtest/gtest.h>

#include "app/runner/scripted_controls.h"
#include "game/core/game_controller.h"
#include "game/core/general_settings.h"
#include "game/core/layers.h"
#include "game/core/instance_slot.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage_location.h"
#include "platform/system/device.h"
#include "platform/time/time.h"

namespace sortie::test {

void Reset_Everything() {
  Log::Set_Sink({});
  Engine::Reset();
  layers::Register_Collision_Matrix();  // as the program does at start
  Scene_Manager::Clear_Registry();
  General_Settings_CS::Reset();
  Game_Controller_CS::Reset_Statics();
  Instance_Slot_Base::Reset_All();
  Device::Override_Language(std::nullopt);
  Storage_Location::Reset();
  Log::Clear();
}

Test_World::Test_World() {
  Reset_Everything();
  Log::Set_Sink([this](const Log_Line& line) {
    if (line.level == Log_Level::Error && !errorsExpected) ADD_FAILURE() << "Unexpected error line: " << line.text;
  });
}

Test_World::~Test_World() { Reset_Everything(); }

Scene& Test_World::Load(std::function<void(Scene&)> build, std::string name) {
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
  const double until = Time::Unscaled_Time() + seconds - 1e-9;
  while (Time::Unscaled_Time() < until) Engine::Run_Frame(dt);
}

void Test_World::Press(const std::string& control) { runner::Press_Control(control, true); }
void Test_World::Release(const std::string& control) { runner::Press_Control(control, false); }
void Test_World::Set_Stick(float horizontal, float vertical) { runner::Set_Stick(horizontal, vertical); }
void Test_World::Release_Stick() { runner::Release_Stick(); }

bool Test_World::Log_Contains(std::string_view text) const {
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
  for (const Log_Line& l : Log::Lines())
    if (l.level == Log_Level::Error) out.push_back(l.text);
  return out;
}

}  // namespace sortie::test
