#include "content/missions/mission_builder.h"

#include <map>

#include "content/missions/unit_table.h"
#include "content/player/aircraft_list.h"
#include "content/scenes/mission_layout.h"
#include "content/scenes/mission_stage.h"
#include "platform/log/log.h"
#include "platform/spline/spline_path.h"

namespace sortie::content {
namespace {

Ref<Spline_Path> Add_Path(Scene& scene, const Mission_Path& path) {
  if (path.isLoop) return Add_Loop_Path(scene, path.name.c_str(), path.centre, path.radii.x, path.radii.y, path.dip);
  return Add_Point_Path(scene, path.name.c_str(), path.points, path.closed);
}

void Add_Unit(Scene& scene, const Mission_Unit& unit, const Unit_Template_Entry& entry, const Ref<Spline_Path>& path) {
  switch (unit.kind) {
    case Unit_Kind::Base:
      Add_Fighter_Base(scene, unit.name.c_str(),
                       {.unit = entry.build, .at = unit.position, .heading = unit.heading, .allowRespawn = unit.respawn,
                        .respawnInterval = unit.respawnInterval, .maxRespawns = unit.maxRespawns});
      break;
    case Unit_Kind::Patrol:
      Add_Air_Patrol(scene, unit.name.c_str(),
                     {.unit = entry.build, .path = path, .speed = unit.speed, .startPosition = unit.startPosition,
                      .allowRespawn = unit.respawn, .respawnInterval = unit.respawnInterval});
      break;
    case Unit_Kind::Ship: Add_Ship_Patrol(scene, entry.build, path, unit.speed, unit.startPosition); break;
    case Unit_Kind::Ace: Add_Path_Rider(scene, entry.build, path, unit.startPosition); break;
    case Unit_Kind::Sea_Prop: Add_Sea_Prop(scene, entry.seaProp, unit.position, unit.heading, unit.scale); break;
    case Unit_Kind::Ground: break;  // placed with their island
  }
}

}  // namespace

void Build_Mission_Scene(Scene& scene, const Mission_File& mission) {
  Mission_Stage_Settings stage;
  stage.startPosition = mission.startPosition;
  stage.startHeading = mission.startHeading;
  stage.aircraftList = Aircraft_List();
  stage.useTimeLimit = mission.objective == Objective_Kind::Score_Attack;
  if (stage.useTimeLimit) stage.limitTime = mission.timeLimit;
  stage.targetScore = mission.data.Target_Score;
  Build_Mission_Stage(scene, stage);

  // The loader has checked every name, so a miss below is a fault of ours:
  // said once, and the rest of the mission is still built.
  for (const Mission_Island& island : mission.islands) {
    Game_Object& ground = Add_Island(scene, island.name.c_str(), island.position, island.heading, island.shape);
    for (const Island_Unit& unit : island.units) {
      const Unit_Template_Entry* entry = Find_Unit_Template(unit.unit);
      if (!entry) {
        Log::Error(mission.file + ": no unit template '" + unit.unit + "'");
        continue;
      }
      Place_On_Island(ground, entry->build, unit.at, unit.heading);
    }
  }
  std::map<std::string, Ref<Spline_Path>> paths;
  for (const Mission_Path& path : mission.paths) paths[path.name] = Add_Path(scene, path);
  for (const Mission_Unit& unit : mission.units) {
    const Unit_Template_Entry* entry = Find_Unit_Template(unit.unit);
    if (!entry) {
      Log::Error(mission.file + ": no unit template '" + unit.unit + "'");
      continue;
    }
    const auto path = paths.find(unit.path);
    Add_Unit(scene, unit, *entry, path == paths.end() ? Ref<Spline_Path>() : path->second);
  }
}

}  // namespace sortie::content
