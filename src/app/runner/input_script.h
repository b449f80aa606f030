#pragma once
// Scripted input: one JSON object per line, each applied at the start of the
// first frame whose time is at or past "t" or whose number is "frame".
//   {"t": 0.5, "stick": [0.0, -1.0]}   {"t": 0.5, "stick": null}
//   {"t": 1.0, "press": "fire"}        {"t": 3.5, "release": "fire"}
//   {"t": 9.0, "click": "Select_Button"}   {"t": 9.5, "key": "escape"}
//   {"t": 10, "app": "pause"}          (pause | resume | quit)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace sortie::runner {

struct Input_Event {
  std::optional<double> t;
  std::optional<int64_t> frame;
  enum class Kind { Stick, Stick_Release, Press, Release, Click, Key, App } kind = Kind::Key;
  float x = 0, y = 0;   // stick
  std::string name;     // control, object, or app notification
  Key key = Key::Escape;
  int line = 0;
};

struct Script_Parse_Result {
  std::vector<Input_Event> events;  // in file order
  std::string error;                // "<file>:<line>: <problem>" when bad
};

// A script's limits: a replay of hours is a few MiB, and anything far past
// these is not a script (`--input /dev/zero`) and must not eat the memory.
inline constexpr size_t kMax_Script_Bytes = size_t(64) << 20;
inline constexpr size_t kMax_Script_Line = 4096;

Script_Parse_Result Parse_Input_Script(const std::string& text, const std::string& fileName);
// The on-screen controls a script presses: stick, fire, boost, zoom, view.
bool Is_Control_Name(const std::string& name);
// Key names of the script ("escape", "space", "f11", "a", "left", ...).
std::optional<Key> Key_From_Name(const std::string& name);

}  // namespace sortie::runner
