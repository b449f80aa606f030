/*
 * Turns a loaded mission into a scene: first the common stage with the player's start and the
 * objective's limits, then a profile object, the islands with their ground units, the paths, and
 * last the units that may follow those paths. Each unit names a template, which is looked up in
 * the unit table and handed to the builder for the unit's kind. Paths are kept by name during the
 * build, so they have to be made before the units. A unit whose template is not found is logged
 * and skipped.
 */
#include "content/missions/mission_builder.h"

#include <map>

#include "content/missions/mission_loader.h"
#include "content/missions/unit_table.h"
#include "content/player/aircraft_list.h"
#include "content/scenes/mission_layout.h"
#include "content/scenes/mission_stage.h"
#include "game/enemy/npc_id.h"
#include "game/enemy/npc_spawner.h"
#include "game/mission/mission_profile.h"
#include "platform/log/log.h"
#include "platform/spline/spline_path.h"

namespace sortie::content {
namespace {

// A loop is made from its centre, radii and dip, and its points and closed flag are not read;
// other paths are made from the listed points.
Ref<Spline_Path> Add_Path(Scene& scene, const Mission_Path& path) {
  if (path.isLoop) return Add_Loop_Path(scene, path.name.c_str(), path.centre, path.radii.x, path.radii.y, path.dip);
  return Add_Point_Path(scene, path.name.c_str(), path.points, path.closed);
}

// A unit the mission does not wait for: it announces itself in its first
// frame, so marking it as it is built is in time.
void Count_Unit(Game_Object& unit, bool counted) {
  if (counted) return;
  // This only clears the flag, so a counted unit keeps whatever its template set. The search can
  // return several ids for one unit, and each is cleared.
  for (NPC_ID_CS* id : unit.Get_Components_In_Children<NPC_ID_CS>(true)) id->idProp.Counted = false;
}

// A spawner hands the setting on to every unit it makes.
void Count_Units_Of(Game_Object& spawner, bool counted) {
  // Unlike Count_Unit this writes both true and false; an object with no spawner is left as it is.
  if (auto* s = spawner.Get_Component<NPC_Spawner_CS>()) s->unitsCounted = counted;
}

void Add_Unit(Scene& scene, const Mission_Unit& unit, const Unit_Template_Entry& entry, const Ref<Spline_Path>& path) {
  switch (unit.kind) {
    case Unit_Kind::Base:
      Count_Units_Of(Add_Fighter_Base(scene, unit.name.c_str(),
                                      {.unit = entry.build, .at = unit.position, .heading = unit.heading,
                                       .allowRespawn = unit.respawn, .respawnInterval = unit.respawnInterval,
                                       .maxRespawns = unit.maxRespawns}),
                     unit.counted);
      break;
    case Unit_Kind::Patrol:
      Count_Units_Of(Add_Air_Patrol(scene, unit.name.c_str(),
                                    {.unit = entry.build, .path = path, .speed = unit.speed,
                                     .startPosition = unit.startPosition, .allowRespawn = unit.respawn,
                                     .respawnInterval = unit.respawnInterval}),
                     unit.counted);
      break;
    // Ships and aces are built here and now rather than by a spawner, so their ids are marked
    // directly.
    case Unit_Kind::Ship: Count_Unit(Add_Ship_Patrol(scene, entry.build, path, unit.speed, unit.startPosition), unit.counted); break;
    case Unit_Kind::Ace: Count_Unit(Add_Path_Rider(scene, entry.build, path, unit.startPosition), unit.counted); break;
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
  // Other objectives keep the default limitTime; the mission's own timeLimit is read only for a
  // score attack.
  if (stage.useTimeLimit) stage.limitTime = mission.timeLimit;
  stage.targetScore = mission.data.Target_Score;
  Build_Mission_Stage(scene, stage);
  auto& profile = scene.Create_Object("Mission_Profile").Add_Component<Mission_Profile_CS>();
  profile.file = mission.file;
  profile.objective = Objective_Kind_Name(mission.objective);
  profile.sky = mission.sky;
  profile.weather = mission.weather;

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
      Count_Unit(Place_On_Island(ground, entry->build, unit.at, unit.heading), unit.counted);
    }
  }
  std::map<std::string, Ref<Spline_Path>> paths;
  // Under a repeated name both paths are built, but units get the later one.
  for (const Mission_Path& path : mission.paths) paths[path.name] = Add_Path(scene, path);
  for (const Mission_Unit& unit : mission.units) {
    const Unit_Template_Entry* entry = Find_Unit_Template(unit.unit);
    if (!entry) {
      Log::Error(mission.file + ": no unit template '" + unit.unit + "'");
      continue;
    }
    // A name that matches no path gives an empty Ref and no log line, since kinds such as bases
    // and sea props do not use one.
    const auto path = paths.find(unit.path);
    Add_Unit(scene, unit, *entry, path == paths.end() ? Ref<Spline_Path>() : path->second);
  }
}

}  // namespace sortie::content
