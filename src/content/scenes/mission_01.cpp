/*
 * Holds the briefing data of a mission and builds its battlefield. Build_Mission_01 sets up the
 * common stage, then adds islands, units standing on them, a ship on a loop and spawners in the
 * air. Add_Island returns the island whose frame the placements use, so it has to come before its
 * Place_On_Island calls; a path is likewise made before what rides it.
 */
#include "content/scenes/mission_01.h"

#include "content/enemies/enemy_units.h"
#include "content/player/aircraft_list.h"
#include "content/scenes/mission_layout.h"
#include "content/scenes/mission_stage.h"

namespace sortie::content {

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const Scene_Data& Mission_01_Data() {
  static const Scene_Data data = {
      .Scene_Name = "Mission_01",
      .Scene_Title = "Operation Breakwater",
      .Scene_Title_JPN = "ブレイクウォーター作戦",
      .Trigger_Scene_Name = "",
      .Description = "Enemy guns and a command post hold the two islands ahead. Destroy every gun, truck and "
                     "building, sink the patrol ship through its turrets and clear the fighters from the sky. "
                     "Mind the radio mast on the western island.",
      .Description_JPN = "前方の二つの島を敵の対空砲と司令部が守っている。砲、トラック、建物をすべて破壊し、"
                         "砲塔を狙って巡視艇を沈め、空の戦闘機を一掃せよ。西の島の無線塔に注意。",
      .Difficulty = 1,
  };
  return data;
}

// The player starts south of the islands flying north; everything lies
// within 2.5 km of the start, the ship between the islands.
void Build_Mission_01(Scene& scene) {
  Mission_Stage_Settings stage;
  stage.startPosition = Vec3(0, 140, -500);
  stage.aircraftList = Aircraft_List();
  Build_Mission_Stage(scene, stage);

  Game_Object& west = Add_Island(scene, "Island_West", Vec3(-420, 0, 900), 20, 0);
  // Offsets and headings are relative to the island: it is turned 20 degrees, so the command
  // post's 200 becomes 220 in the world.
  Place_On_Island(west, Build_Command_Post, Vec2(10, -60), 200);
  Place_On_Island(west, Build_Gun_Emplacement, Vec2(-70, -110), 0);
  Place_On_Island(west, Build_Gun_Emplacement, Vec2(90, -40), 0);
  Place_On_Island(west, Build_Supply_Truck, Vec2(40, -110), 70);
  Place_On_Island(west, Build_Radio_Mast, Vec2(-30, -140), 0);
  Place_On_Island(west, Build_Fuel_Tank, Vec2(60, -150), 0);

  Game_Object& east = Add_Island(scene, "Island_East", Vec3(520, 0, 1500), -30, 1);
  Place_On_Island(east, Build_Gun_Emplacement, Vec2(-60, -100), 0);
  Place_On_Island(east, Build_Gun_Emplacement, Vec2(70, -120), 0);
  Place_On_Island(east, Build_Supply_Truck, Vec2(0, -140), 100);
  Place_On_Island(east, Build_Fuel_Tank, Vec2(-20, -160), 0);
  Place_On_Island(east, Build_Fuel_Tank, Vec2(25, -170), 0);

  Add_Island(scene, "Island_Far", Vec3(-1600, 0, 2600), 75, 2);

  // The course spans x from 150 - 330 = -180 to 480 and z from 890 to 1410; the ship starts at the
  // northern end.
  Add_Ship_Patrol(scene, Add_Loop_Path(scene, "Ship_Course", Vec3(150, 0, 1150), 330, 260), 9, 0);

  // The fighters wait over the islands and come for the player; each base
  // sends two more after its first, so the sky can be cleared.
  Add_Fighter_Base(scene, "Fighter_Spawner_1",
                   {.unit = Build_Enemy_Fighter, .at = Vec3(0, 190, 1260), .heading = 180, .maxRespawns = 2});
  Add_Fighter_Base(scene, "Fighter_Spawner_2",
                   {.unit = Build_Enemy_Fighter, .at = Vec3(-380, 210, 700), .heading = 150, .maxRespawns = 2});
  // A single bomber, as respawning is off. Its loop lies at 260 give or take 15, above both
  // fighter bases at 190 and 210.
  Add_Air_Patrol(scene, "Bomber_Spawner",
                 {.unit = Build_Enemy_Bomber,
                  .path = Add_Loop_Path(scene, "Bomber_Circuit", Vec3(200, 260, 1300), 700, 500, 15),
                  .speed = 32,
                  .allowRespawn = false});
}

}  // namespace sortie::content
