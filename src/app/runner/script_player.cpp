/*
 * Reads an input script whole into a list of events, then replays it against the running scene. At
 * each frame Script_Player takes the events now due from its schedule, and Apply turns each into a
 * call on the stick, the named controls, the key queue or the engine. Keys are the one kind let go
 * automatically; sticks and controls stay held until the script releases them.
 */
#include "app/runner/script_player.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/runner/runner_options.h"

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
  const std::string shown = Quoted(fileName);
  // A file or a pipe (a bot feeding a replay); a folder or a device is a mistake.
  struct stat info {};
  // Asked before opening, because opening a folder as a stream can succeed on some systems and
  // fail only at the first read.
  if (::stat(fileName.c_str(), &info) != 0) {
    error = "cannot read input script " + shown + ": " + std::strerror(errno) + ".";
    return false;
  }
  if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
    error = "input script " + shown + " is not a file" + (S_ISDIR(info.st_mode) ? " but a folder." : ".");
    return false;
  }
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    error = "cannot read input script " + shown + ".";
    return false;
  }
  std::string text;
  char buffer[65536];
  // The last, short read reports failure although bytes arrived, so gcount decides: 70000 bytes
  // come as 65536, then 4464, and the next read of 0 ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    // Checked while reading, as a pipe has no size to ask for beforehand.
    if (text.size() + size_t(in.gcount()) > kMax_Script_Bytes) {
      error = "input script " + shown + " is larger than " + std::to_string(kMax_Script_Bytes >> 20) + " MiB.";
      return false;
    }
    text.append(buffer, size_t(in.gcount()));
  }
  if (in.bad()) {
    error = "cannot read input script " + shown + ".";
    return false;
  }
  Script_Parse_Result script = Parse_Input_Script(text, fileName);
  if (!script.error.empty()) {
    error = script.error;
    return false;
  }
  // Assigned only here, so the caller's events are untouched on every failure.
  events = std::move(script.events);
  return true;
}

Script_Player::Script_Player(std::vector<Input_Event> events) : schedule(std::move(events)) {}

bool Script_Player::Start_Frame(int64_t frame, double frameTime) {
  // Releases go first: a key pressed in frame 5 comes up at the start of frame 6, and if frame 6
  // presses it again the queue holds up, then down.
  for (Key key : keysToRelease) Input::Queue_Key(key, false);
  keysToRelease.clear();
  bool running = true;
  // A quit does not break the loop; events due in the same frame after it are still applied.
  for (const Input_Event& e : schedule.Take_Due(frame, frameTime))
    if (!Apply(e, keysToRelease)) running = false;
  return running;
}

}  // namespace sortie::runner
