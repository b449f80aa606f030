#pragma once
// Building blocks of the mission scenes: islands that can be flown into,
// units set down on their ground, air patrols and a ship on its course.
#include <vector>

#include "platform/math/types.h"
#include "platform/object/ref.h"
#include "platform/scene/scene.h"

namespace sortie {
class Spline_Path;
}

namespace sortie::content {

// An island with a collider of its own shape.
Game_Object& Add_Island(Scene& scene, const char* name, Vec3 at, float heading, int variant);
// The island's ground under a point given in its own x and z (0 off the island).
float Ground_Height(const Game_Object& island, Vec2 localXZ);
// A unit standing on the island's ground, turned to `heading` (degrees).
Game_Object& Place_On_Island(const Game_Object& island, const Template& unit, Vec2 localXZ, float heading);

// A closed path round `centre`: an ellipse of radii (rx, rz) whose height
// rises and falls by `dip` twice per lap.
Ref<Spline_Path> Add_Loop_Path(Scene& scene, const char* name, Vec3 centre, float rx, float rz, float dip = 0);
// A path through the given points (world positions), closed or open.
Ref<Spline_Path> Add_Point_Path(Scene& scene, const char* name, const std::vector<Vec3>& points, bool closed);

struct Air_Patrol {
  Template unit;
  Ref<Spline_Path> path;
  float speed = 40;
  float startPosition = 0;  // along the path
  bool allowRespawn = true;
  float respawnInterval = 20;
};
Game_Object& Add_Air_Patrol(Scene& scene, const char* name, const Air_Patrol& patrol);

// Where fighters take off from: a spawner that stands still, since a
// fighter's pilot flies it free and a moving spawner would carry it along.
// A new fighter takes off from the same place, heading `heading`.
struct Fighter_Base {
  Template unit;
  Vec3 at{0, 200, 0};
  float heading = 0;  // degrees
  bool allowRespawn = true;
  float respawnInterval = 20;
  int maxRespawns = -1;  // returns after the first fighter; below 0, without end
};
Game_Object& Add_Fighter_Base(Scene& scene, const char* name, const Fighter_Base& base);

// A ship sailing its path; returns the ship.
Game_Object& Add_Ship_Patrol(Scene& scene, const Template& ship, Ref<Spline_Path> path, float speed, float startPosition);
// A unit that rides a path of its own with the path follower it carries
// (the ace), set `startPosition` along it.
Game_Object& Add_Path_Rider(Scene& scene, const Template& unit, Ref<Spline_Path> path, float startPosition);

}  // namespace sortie::content
