#include "content/scenes/mission_03.h"

#include "content/enemies/enemy_units.h"
#include "content/player/aircraft_list.h"
#include "content/scenes/mission_layout.h"
#include "content/scenes/mission_stage.h"

namespace sortie::content {

const Scene_Data& Mission_03_Data() {
  static const Scene_Data data = {
      .Scene_Name = "Mission_03",
      .Scene_Title = "Operation Thunderhead",
      .Scene_Title_JPN = "サンダーヘッド作戦",
      .Trigger_Scene_Name = "Mission_02",
      .Description = "Enemy fighters hold the sky over the reef, and a strange disc-shaped craft has been seen "
                     "flying with them. Shoot down every fighter and bomber, then bring down the disc: it dashes "
                     "and stops dead without warning.",
      .Description_JPN = "岩礁の上空を敵戦闘機が制圧し、その中に奇妙な円盤型の機体が目撃されている。"
                         "戦闘機と爆撃機をすべて撃墜し、円盤を撃ち落とせ。円盤は予告なく突進し、急停止する。",
      .Difficulty = 3,
  };
  return data;
}

// The player starts south of the reef flying north. Two groups of fighters
// wait ahead and one more sits off each flank, close enough to be on the
// player's tail while it fights the others; the bombers circle beyond them
// and the disc rides a wide loop across the whole battle. Nothing comes back
// once shot down, so the sky can be cleared.
void Build_Mission_03(Scene& scene) {
  Mission_Stage_Settings stage;
  stage.startPosition = Vec3(0, 160, -700);
  stage.aircraftList = Aircraft_List();
  Build_Mission_Stage(scene, stage);

  Add_Island(scene, "Island_Reef", Vec3(700, 0, 1600), 120, 2);

  // The reef: rocks breaking the surface and buoys marking the channel.
  const struct {
    Vec3 at;
    float heading, scale;
  } rocks[] = {{Vec3(-160, 0, 300), 0, 1.0f},   {Vec3(-120, 0, 340), 70, 0.6f}, {Vec3(220, 0, 620), 30, 1.3f},
               {Vec3(260, 0, 580), 200, 0.7f}, {Vec3(-420, 0, 980), 140, 1.6f}, {Vec3(-60, 0, 1250), 90, 0.9f}};
  for (const auto& r : rocks) Add_Sea_Prop(scene, Build_Sea_Rock, r.at, r.heading, r.scale);
  for (float z : {0.0f, 400.0f, 800.0f, 1200.0f}) {
    Add_Sea_Prop(scene, Build_Buoy, Vec3(-60, 0, z), 0);
    Add_Sea_Prop(scene, Build_Buoy, Vec3(60, 0, z + 200), 0);
  }

  const Fighter_Base fighter{.unit = Build_Enemy_Fighter, .heading = 180, .allowRespawn = false};
  const Vec3 groups[] = {Vec3(-260, 200, 700), Vec3(-200, 215, 760), Vec3(-320, 185, 780),
                         Vec3(280, 230, 1000), Vec3(340, 250, 1060), Vec3(220, 240, 1080),
                         Vec3(520, 190, -150), Vec3(580, 205, -90), Vec3(500, 200, -40),
                         Vec3(-560, 210, 200), Vec3(-620, 225, 260), Vec3(-540, 200, 300)};
  for (Vec3 at : groups) {
    Fighter_Base base = fighter;
    base.at = at;
    Add_Fighter_Base(scene, "Fighter_Spawner", base);
  }

  auto bomberCircuit = Add_Loop_Path(scene, "Bomber_Circuit", Vec3(0, 300, 1700), 650, 380, 20);
  for (float start : {0.0f, 1500.0f})
    Add_Air_Patrol(scene, "Bomber_Spawner", {.unit = Build_Enemy_Bomber, .path = bomberCircuit, .speed = 32,
                                             .startPosition = start, .allowRespawn = false});

  Add_Saucer(scene, Add_Loop_Path(scene, "Flyer_Course", Vec3(0, 240, 900), 700, 600, 60), 300);
}

}  // namespace sortie::content
