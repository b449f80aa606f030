#pragma once
// Reads mission files. Each is checked whole before it is used: a file that
// breaks a rule is refused with one line naming the file, the JSON path of
// the offending value and what is wrong with it, e.g.
//   02_firestorm.json: /units/3/unit: unknown unit 'bommber' (patrol units: bomber)
// The other files of a folder still load.
#include <filesystem>
#include <string>
#include <vector>

#include "content/missions/mission_file.h"

namespace sortie::content {

// The map every point of a mission lies in: x and z within this many metres
// of the origin, anything flying between the two heights.
inline constexpr float kMap_Half_Size = 4000;
inline constexpr float kFlight_Floor = 30;
inline constexpr float kFlight_Ceiling = 1500;
// Units on an island stand within this many metres of its centre (its shore
// lies about 220 m out).
inline constexpr float kIsland_Ground_Radius = 200;

struct Mission_Reading {
  bool ok = false;
  Mission_File mission;
  std::string error;  // one line when not ok
};

// "destroy_all", "score_attack": the objective's kind as a file spells it.
const char* Objective_Kind_Name(Objective_Kind kind);

// `fileName` names the file in the error line; the mission keeps its last part.
Mission_Reading Read_Mission(const std::string& text, const std::string& fileName);
Mission_Reading Read_Mission_File(const std::filesystem::path& path);

struct Campaign_Reading {
  std::vector<Mission_File> missions;  // the good files, in file-name order
  std::vector<std::string> errors;     // one line per refused file
  int filesRead = 0;
};

// Every *.json file of the folder, in file-name order. Beyond each file's
// own rules, mission names are unique and a mission is unlocked by one
// before it.
Campaign_Reading Read_Campaign(const std::filesystem::path& folder);

}  // namespace sortie::content
