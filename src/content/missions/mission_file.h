#pragma once
// A mission as its file states it, checked and with every default filled
// in: what the stage builder turns into a scene. Plain data, no objects.
#include <string>
#include <vector>

#include "game/core/scene_data.h"
#include "platform/math/types.h"

namespace sortie::content {

// How a unit is brought into the scene; each unit template takes one.
enum class Unit_Kind {
  Ground,    // set down on an island's ground
  Base,      // a spawner standing still that its unit takes off from
  Patrol,    // a spawner flying a path, its unit along with it
  Ship,      // sails a path
  Ace,       // rides its own path
  Sea_Prop,  // scenery on the waterline
};

enum class Objective_Kind { Destroy_All, Score_Attack };

struct Mission_Path {
  std::string name;
  // Either a loop round `centre` (radii along x and z, a height that rises
  // and falls by `dip` twice a lap) or the listed points.
  bool isLoop = true;
  Vec3 centre{0, 0, 0};
  Vec2 radii{100, 100};
  float dip = 0;
  std::vector<Vec3> points;
  bool closed = true;
};

struct Island_Unit {
  std::string unit;  // the template's name
  Vec2 at{0, 0};     // the island's own x and z
  float heading = 0;
  bool counted = true;  // the mission waits for its destruction
};

struct Mission_Island {
  std::string name;
  Vec3 position{0, 0, 0};
  float heading = 0;
  int shape = 0;
  std::vector<Island_Unit> units;
};

struct Mission_Unit {
  Unit_Kind kind = Unit_Kind::Base;
  std::string unit;  // the template's name
  std::string name;  // the spawner's object name (bases and patrols)
  Vec3 position{0, 0, 0};
  float heading = 0;
  std::string path;  // by name, for patrols, ships and aces
  float speed = 40;
  float startPosition = 0;  // along the path
  bool respawn = true;
  float respawnInterval = 20;
  int maxRespawns = -1;  // bases only; below 0, without end
  float scale = 1;       // sea props only
  bool counted = true;   // the mission waits for its destruction (all but sea props)
};

struct Mission_File {
  std::string file;  // the file's name, without its folder
  Scene_Data data;   // names, titles, briefings, stars, unlock and target
  Objective_Kind objective = Objective_Kind::Destroy_All;
  float timeLimit = 0;  // seconds; score attack only
  std::string sky = "day";
  std::string weather = "clear";
  std::string music = "mission";
  Vec3 startPosition{0, 120, -400};
  float startHeading = 0;
  std::vector<Mission_Island> islands;
  std::vector<Mission_Path> paths;
  std::vector<Mission_Unit> units;
};

}  // namespace sortie::content
