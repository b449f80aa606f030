/*
 * Holds the briefing data of a timed mission and builds its battlefield. The stage comes first
 * with the clock and target score, then three islands with their units, two ships on separate
 * loops, four fighter bases and two bombers on a shared circuit. Units are placed through the
 * island reference that Add_Island returns, and paths are made before their riders.
 */
#include "content/scenes/mission_02.h"

#include "content/enemies/enemy_units.h"
#include "content/player/aircraft_list.h"
#include "content/scenes/mission_layout.h"
#include "content/scenes/mission_stage.h"

namespace sortie::content {

const Scene_Data& Mission_02_Data() {
  static const Scene_Data data = {
      .Scene_Name = "Mission_02",
      .Scene_Title = "Operation Firestorm",
      .Scene_Title_JPN = "ファイアストーム作戦",
      .Trigger_Scene_Name = "Mission_01",
      .Description = "The enemy is moving supplies through the islands under heavy escort. You have three "
                     "minutes: score 700 points before the time is up.",
      .Description_JPN = "敵が厳重な護衛のもと島々を経由して物資を運んでいる。制限時間は3分。"
                         "時間切れまでに700点を獲得せよ。",
      .Difficulty = 2,
      .Target_Score = 700,
  };
  return data;
}

void Build_Mission_02(Scene& scene) {
  Mission_Stage_Settings stage;
  stage.startPosition = Vec3(-200, 150, -600);
  stage.startHeading = 10;
  stage.aircraftList = Aircraft_List();
  stage.useTimeLimit = true;
  stage.limitTime = 180;
  // The stage takes the target from the scene data, but both descriptions also spell out 700
  // points and three minutes, so a change to the target or to `limitTime` has to be made in the
  // texts too.
  stage.targetScore = Mission_02_Data().Target_Score;
  Build_Mission_Stage(scene, stage);

  Game_Object& depot = Add_Island(scene, "Island_Depot", Vec3(-300, 0, 800), 0, 1);
  Place_On_Island(depot, Build_Command_Post, Vec2(0, -50), 180);
  for (Vec2 at : {Vec2(-80, -100), Vec2(80, -90)}) Place_On_Island(depot, Build_Gun_Emplacement, at, 0);
  for (Vec2 at : {Vec2(-30, -120), Vec2(10, -125), Vec2(50, -120)}) Place_On_Island(depot, Build_Supply_Truck, at, 90);
  Place_On_Island(depot, Build_Fuel_Tank, Vec2(-40, -150), 0);
  Place_On_Island(depot, Build_Fuel_Tank, Vec2(0, -160), 0);
  Place_On_Island(depot, Build_Radio_Mast, Vec2(110, -60), 0);

  Game_Object& battery = Add_Island(scene, "Island_Battery", Vec3(650, 0, 1300), 40, 0);
  for (Vec2 at : {Vec2(-90, -80), Vec2(0, -120), Vec2(90, -90)}) Place_On_Island(battery, Build_Gun_Emplacement, at, 0);
  Place_On_Island(battery, Build_Radio_Mast, Vec2(20, -150), 0);

  Game_Object& harbour = Add_Island(scene, "Island_Harbour", Vec3(-900, 0, 1900), -60, 2);
  Place_On_Island(harbour, Build_Command_Post, Vec2(0, -70), 160);
  Place_On_Island(harbour, Build_Supply_Truck, Vec2(50, -120), 20);
  Place_On_Island(harbour, Build_Gun_Emplacement, Vec2(-60, -110), 0);

  Add_Ship_Patrol(scene, Add_Loop_Path(scene, "Ship_Course_North", Vec3(100, 0, 1700), 450, 250), 10, 0);
  // A lap of this 250 by 320 ellipse is about 1800 long, so 600 starts the second ship a third of
  // the way round.
  Add_Ship_Patrol(scene, Add_Loop_Path(scene, "Ship_Course_West", Vec3(-650, 0, 1100), 250, 320), 8, 600);

  auto high = Add_Loop_Path(scene, "Fighter_Circuit_High", Vec3(300, 260, 1400), 600, 420, 40);
  // maxRespawns stays at its default of -1, so these bases send fighters without end; the sortie
  // turns on clock and score, not on clearing the sky.
  for (Vec3 at : {Vec3(-500, 170, 900), Vec3(300, 190, 1100), Vec3(-100, 200, 1500)})
    Add_Fighter_Base(scene, "Fighter_Spawner", {.unit = Build_Enemy_Fighter, .at = at, .heading = 180, .respawnInterval = 15});
  Add_Fighter_Base(scene, "Fighter_Spawner", {.unit = Build_Enemy_Fighter, .at = Vec3(300, 260, 1820), .heading = 180,
                                              .respawnInterval = 15});
  // Both bombers share one path of roughly 3250 a lap; starting at 500 and 2000 keeps them 1500
  // apart, nearly half a lap.
  for (float start : {500.0f, 2000.0f})
    Add_Air_Patrol(scene, "Bomber_Spawner", {.unit = Build_Enemy_Bomber, .path = high, .speed = 34, .startPosition = start,
                                             .respawnInterval = 25});
}

}  // namespace sortie::content
