#pragma once
// Members of the saved document that this build has no field for: a newer
// build may have written them. They are kept as compact JSON text, in the
// order they came, and written back after the fields we know, so that
// playing an older build never strips what a newer one saved.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sortie {

using Unknown_Members = std::vector<std::pair<std::string, std::string>>;  // name, JSON value

struct Saved_Data_Unknowns {
  Unknown_Members root;
  Unknown_Members options;
  Unknown_Members score;
  // Those of one entry of a map, by the entry's name.
  std::map<std::string, Unknown_Members> scenes;
  std::map<std::string, Unknown_Members> players;
  bool operator==(const Saved_Data_Unknowns&) const = default;
};

}  // namespace sortie
