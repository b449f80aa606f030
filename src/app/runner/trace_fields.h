#pragma once
// Fields of the headless runner's trace beyond the engine's own. The game adds
// its fields (player, camera, score, ...) here; a field whose reader returns
// null is left out of that frame's line. Fields may be added, never renamed
// or removed: traces are a public format.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace sortie::runner {

using Trace_Reader = std::function<nlohmann::ordered_json()>;

class Trace_Fields {
 public:
  static void Add(std::string name, Trace_Reader reader);  // replaces one of that name
  static void Write(nlohmann::ordered_json& line);
  static void Clear();
};

}  // namespace sortie::runner
