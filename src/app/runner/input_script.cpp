/*
 * Turns the text of an input script into Input_Events, one JSON object per non-blank line.
 * Parse_Input_Script splits and numbers the lines, Parse_Line checks one object and fills one
 * event, and the two name lookups decide which controls and keys are accepted. The first bad line
 * ends the parse, and the result then holds a message and no events. A caller must therefore test
 * the error first: an empty list with no error is simply a script that does nothing.
 */
#include "app/runner/input_script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner/runner_options.h"

namespace sortie::runner {

// The match is exact and case-sensitive. Parse_Line lowers the name before it asks, so "Escape"
// works in a script but gives nullopt in a direct call.
std::optional<Key> Key_From_Name(const std::string& name) {
  static const std::pair<const char*, Key> kNames[] = {
      {"escape", Key::Escape}, {"space", Key::Space}, {"enter", Key::Enter}, {"tab", Key::Tab},
      {"backspace", Key::Backspace}, {"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up},
      {"down", Key::Down}, {"a", Key::A}, {"d", Key::D}, {"s", Key::S}, {"w", Key::W}, {"j", Key::J},
      {"k", Key::K}, {"l", Key::L}, {"i", Key::I}, {"z", Key::Z}, {"x", Key::X}, {"c", Key::C},
      {"v", Key::V}, {"f", Key::F}, {"b", Key::B}, {"q", Key::Q}, {"e", Key::E},
      {"left_shift", Key::Left_Shift}, {"right_shift", Key::Right_Shift},
      {"left_control", Key::Left_Control}, {"right_control", Key::Right_Control},
      {"f1", Key::F1}, {"f11", Key::F11}, {"f12", Key::F12}};
  for (const auto& [n, k] : kNames)
    if (name == n) return k;
  return std::nullopt;
}

bool Is_Control_Name(const std::string& name) {
  for (const char* control : {"stick", "fire", "boost", "zoom", "view"})
    if (name == control) return true;
  return false;
}

namespace {
// On false, e may be half filled and must be dropped. j is const, and reading a missing key of a
// const JSON object is undefined, so each j[key] below comes after a contains() for that key.
bool Parse_Line(const nlohmann::json& j, Input_Event& e, std::string& error) {
  if (!j.is_object()) {
    error = "each line must be a JSON object";
    return false;
  }
  if (j.contains("t")) {
    if (!j["t"].is_number() || !std::isfinite(j["t"].get<double>()) || j["t"].get<double>() < 0) {
      error = "\"t\" must be a number of seconds, 0 or more";
      return false;
    }
    e.t = j["t"].get<double>();
  }
  if (j.contains("frame")) {
    // 3.0 is refused here because JSON reads it as a floating-point number. A value past the
    // int64_t range, such as 18446744073709551615, turns into -1 in the conversion and is refused
    // as negative.
    if (!j["frame"].is_number_integer() || j["frame"].get<int64_t>() < 0) {
      error = "\"frame\" must be a whole number, 0 or more";
      return false;
    }
    e.frame = j["frame"].get<int64_t>();
  }
  if (!e.t && !e.frame) {
    error = "give \"t\" or \"frame\"";
    return false;
  }
  auto text = [&](const char* key) -> bool {
    if (!j[key].is_string() || j[key].get<std::string>().empty()) {
      error = std::string("\"") + key + "\" needs a name";
      return false;
    }
    e.name = j[key].get<std::string>();
    return true;
  };
  // A misspelt control would otherwise only show as a line in the log, long
  // after the run began: refuse the script while it is read.
  auto control = [&](const char* key) -> bool {
    if (!text(key)) return false;
    if (Is_Control_Name(e.name)) return true;
    error = "unknown control \"" + Shorten(e.name) + "\" (stick, fire, boost, zoom or view)";
    return false;
  };
  int actions = 0;
  // A key counts even when its value is null, so {"stick": null, "press": "fire"} makes 2 and is
  // refused. Other unknown keys are ignored, but a misspelt action leaves the count at 0 and is
  // caught too.
  for (const char* key : {"stick", "press", "release", "click", "key", "app"}) actions += j.contains(key) ? 1 : 0;
  if (actions != 1) {
    error = "give exactly one of \"stick\", \"press\", \"release\", \"click\", \"key\", \"app\"";
    return false;
  }
  if (j.contains("stick")) {
    const auto& s = j["stick"];
    // Null is not the same as [0, 0]: null lets go of the stick, while [0, 0] keeps it touched at
    // its centre.
    if (s.is_null()) {
      e.kind = Input_Event::Kind::Stick_Release;
    } else if (s.is_array() && s.size() == 2 && s[0].is_number() && s[1].is_number()) {
      e.kind = Input_Event::Kind::Stick;
      e.x = s[0].get<float>();
      e.y = s[1].get<float>();
      // Checked after the narrowing to float: 1e300 is a finite double but does not fit a float.
      if (!std::isfinite(e.x) || !std::isfinite(e.y)) {
        error = "\"stick\" values must be finite";
        return false;
      }
    } else {
      error = "\"stick\" must be [horizontal, vertical] or null";
      return false;
    }
  } else if (j.contains("press")) {
    e.kind = Input_Event::Kind::Press;
    return control("press");
  } else if (j.contains("release")) {
    e.kind = Input_Event::Kind::Release;
    return control("release");
  } else if (j.contains("click")) {
    e.kind = Input_Event::Kind::Click;
    // Only an empty name is refused. Which objects exist depends on the scene at that moment, so
    // an unknown one shows up as a warning when the click is played.
    return text("click");
  } else if (j.contains("key")) {
    e.kind = Input_Event::Kind::Key;
    if (!text("key")) return false;
    std::string lower = e.name;
    // The unsigned char parameter matters: tolower on a negative char, as UTF-8 bytes can be, is
    // undefined. e.name keeps the script's own spelling for the message.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    auto key = Key_From_Name(lower);
    if (!key) {
      error = "unknown key \"" + Shorten(e.name) + "\"";
      return false;
    }
    e.key = *key;
  } else {
    // The count above was exactly one, so "app" must be present here.
    e.kind = Input_Event::Kind::App;
    if (!text("app")) return false;
    if (e.name != "pause" && e.name != "resume" && e.name != "quit") {
      error = "\"app\" must be pause, resume or quit";
      return false;
    }
  }
  return true;
}
}  // namespace

Script_Parse_Result Parse_Input_Script(const std::string& text, const std::string& fileName) {
  Script_Parse_Result result;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Blank lines are skipped after they are counted, so messages give the line number an editor
    // shows. The '\r' makes an empty line of a CRLF file count as blank.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    Input_Event e;
    e.line = number;
    std::string error;
    // Tested before the parser sees the line: 4096 bytes pass, 4097 do not.
    if (line.size() > kMax_Script_Line) {
      result.error = Shorten(fileName) + ":" + std::to_string(number) + ": a line longer than " +
                     std::to_string(kMax_Script_Line) + " bytes";
      result.events.clear();
      return result;
    }
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
      error = "not valid JSON";
    } else {
      Parse_Line(j, e, error);
    }
    if (!error.empty()) {
      result.error = Shorten(fileName) + ":" + std::to_string(number) + ": " + error;
      // Drops the good lines before the bad one as well, so half a script cannot be played.
      result.events.clear();
      return result;
    }
    result.events.push_back(std::move(e));
  }
  return result;
}

}  // namespace sortie::runner
