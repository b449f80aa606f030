#include "app/runner/script_player.h"

#include <fstream>
#include <sstream>

#include "app/runner/scripted_controls.h"
#include "platform/scene/engine.h"

namespace sortie::runner {
namespace {

// Returns false when the event ends the run (quit).
bool Apply(const Input_Event& e, std::vector<Key>& keysToRelease) {
  switch (e.kind) {
    case Input_Event::Kind::Stick:
      Set_Stick(e.x, e.y);
      break;
    case Input_Event::Kind::Stick_Release:
      Release_Stick();
      break;
    case Input_Event::Kind::Press:
      Press_Control(e.name, true);
      break;
    case Input_Event::Kind::Release:
      Press_Control(e.name, false);
      break;
    case Input_Event::Kind::Click:
      Click(e.name);
      break;
    case Input_Event::Kind::Key:
      Input::Queue_Key(e.key, true);
      keysToRelease.push_back(e.key);
      break;
    case Input_Event::Kind::App:
      if (e.name == "pause") Engine::Application_Pause(true);
      if (e.name == "resume") Engine::Application_Pause(false);
      if (e.name == "quit") {
        Engine::Application_Quit();
        return false;
      }
      break;
  }
  return true;
}

}  // namespace

bool Load_Input_Script(const std::string& fileName, std::vector<Input_Event>& events, std::string& error) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    error = "cannot read input script '" + fileName + "'.";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  Script_Parse_Result script = Parse_Input_Script(text.str(), fileName);
  if (!script.error.empty()) {
    error = script.error;
    return false;
  }
  events = std::move(script.events);
  return true;
}

Script_Player::Script_Player(std::vector<Input_Event> events) : schedule(std::move(events)) {}

bool Script_Player::Start_Frame(int64_t frame, double frameTime) {
  for (Key key : keysToRelease) Input::Queue_Key(key, false);
  keysToRelease.clear();
  bool running = true;
  for (const Input_Event& e : schedule.Take_Due(frame, frameTime))
    if (!Apply(e, keysToRelease)) running = false;
  return running;
}

}  // namespace sortie::runner
