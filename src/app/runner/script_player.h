#pragma once
// Plays an input script into the running scene, frame by frame: the one way
// the headless runner and the screenshot command apply scripted input.
#include <cstdint>
#include <string>
#include <vector>

#include "app/runner/input_schedule.h"
#include "app/runner/input_script.h"
#include "platform/input/input.h"

namespace sortie::runner {

// Reads and parses the script file; false with `error` set when it cannot.
bool Load_Input_Script(const std::string& fileName, std::vector<Input_Event>& events, std::string& error);

class Script_Player {
 public:
  explicit Script_Player(std::vector<Input_Event> events);

  // Call at the start of frame `frame` (from 1), whose time is `frameTime`,
  // before the frame runs: lets go of last frame's keys and applies every
  // event now due. False when an event ended the run (an app "quit").
  bool Start_Frame(int64_t frame, double frameTime);

 private:
  Input_Schedule schedule;
  std::vector<Key> keysToRelease;  // a scripted key is down for one frame
};

}  // namespace sortie::runner
