// The sortie's fields in a trace line: enemies listed dead or alive, the
// radar's entries, and the continue window's state.
#include <gtest/gtest.h>

#include "app/runner/game_trace_fields.h"
#include "app/runner/trace_fields.h"
#include "content/scenes/mission_list.h"
#include "game/enemy/damage_control_air.h"
#include "game/enemy/damage_control_base.h"
#include "support/enemy_scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Registers the game's fields in the static registry for each test and clears them after it, so no
// test depends on the one before.
class Game_Trace_Sortie : public testing::Test {
 protected:
  void SetUp() override {
    runner::Trace_Fields::Clear();
    runner::Register_Game_Trace_Fields();
  }
  void TearDown() override { runner::Trace_Fields::Clear(); }
  // Samples the fields at the moment of the call; a line taken before a Step does not change with
  // it.
  nlohmann::ordered_json Line() {
    nlohmann::ordered_json line;
    runner::Trace_Fields::Write(line);
    return line;
  }
  Test_World world;
};

TEST_F(Game_Trace_Sortie, Lists_Every_Unit_And_Turret_Dead_Or_Alive) {
  // Kept outside the builder so that the gun can be damaged once the scene is running.
  Ref<NPC_Damage_Control_Base_CS> gun;
  world.Load([&](Scene& s) {
    Add_Referee(s);
    gun = Add_Unit<NPC_Damage_Control_Base_CS>(s, "Gun", Unit_Type::Ground, 10, Vec3(0, 0, 100));
    Add_Unit<NPC_Damage_Control_Air_CS>(s, "Fighter", Unit_Type::Air, 10, Vec3(50, 100, 300));
    Ship_Settings ship;
    // The ship counts as one unit and brings two turrets: gun, fighter and ship make indices 0 to
    // 2, the turrets 3 and 4. The radar shows only the three units.
    ship.turrets = 2;
    Add_Ship(s, ship);
  });
  world.Step(2);
  auto enemies = Line()["enemies"];
  ASSERT_EQ(enemies.size(), 5u) << enemies.dump();  // three units, then two turrets
  EXPECT_EQ(enemies[0]["name"], "Gun");
  EXPECT_EQ(enemies[0]["kind"], "unit");
  EXPECT_EQ(enemies[0]["type"], 1);
  EXPECT_EQ(enemies[0]["hitPoint"], 10.0);
  EXPECT_EQ(enemies[0]["isDead"], false);
  EXPECT_EQ(enemies[3]["kind"], "turret");
  EXPECT_TRUE(enemies[3]["type"].is_null());
  const size_t radarEntries = Line()["radar"]["entries"].size();
  EXPECT_EQ(radarEntries, 3u);

  gun->Set_Damage(120, 11);  // below 0: destroyed, its damage control leaves
  // After this frame the gun keeps index 0 in the list, now dead and with null hit points as its
  // damage control is gone, while the radar falls from three entries to two.
  world.Step();
  enemies = Line()["enemies"];
  ASSERT_EQ(enemies.size(), 5u) << "the wreck is still listed";
  EXPECT_EQ(enemies[0]["name"], "Gun");
  EXPECT_EQ(enemies[0]["isDead"], true);
  EXPECT_TRUE(enemies[0]["hitPoint"].is_null());
  const auto entries = Line()["radar"]["entries"];
  ASSERT_EQ(entries.size(), 2u) << "the radar lets it go";
  for (const auto& e : entries) EXPECT_NE(e["name"], "Gun");
}

// A field with nothing to report has no key at all, rather than a null or an empty list, so
// readers of a trace must ask with contains.
TEST_F(Game_Trace_Sortie, Leaves_Out_What_The_Scene_Does_Not_Have) {
  world.Load([](Scene& s) { s.Create_Object("Nothing"); });
  world.Step();
  const auto line = Line();
  for (const char* field : {"enemies", "radar", "continueWindow", "score"}) EXPECT_FALSE(line.contains(field)) << field;
}

// The first mission as authored: its guns aim at the aircraft, its fighters
// chase, the reticle and the seas are listed.
TEST_F(Game_Trace_Sortie, Shows_The_Guns_The_Pilots_The_Reticle_And_The_Seas) {
  world.Load(content::Campaign_Mission_Builder("Mission_01"), "Mission_01");
  world.Advance_Seconds(3);
  const auto line = Line();
  // Guns are known by their "fire" key and pilots by "speed". The counts are checked after the
  // loop, because a list with neither would otherwise pass without one check being run.
  int guns = 0, pilots = 0;
  for (const auto& e : line["enemies"]) {
    if (e.contains("fire")) {
      ++guns;
      EXPECT_EQ(e["fire"]["target"], "Player_Aircraft") << e.dump();
      EXPECT_TRUE(e["turret"]["localYaw"].is_number() && e["cannon"]["localPitch"].is_number()) << e.dump();
    }
    if (e.contains("speed")) {
      ++pilots;
      EXPECT_GT(e["speed"].get<float>(), 0) << e.dump();
      EXPECT_TRUE(e["roll"].is_number());
    }
  }
  EXPECT_GT(guns, 0);
  EXPECT_GT(pilots, 0);
  EXPECT_EQ(line["reticle"]["enabled"], true);
  EXPECT_EQ(line["lockMarker"]["enabled"], false);
  // One active sea is enough; the other entries may be listed as inactive.
  bool oneSeaShown = false;
  for (const auto& sea : line["seaProps"]) oneSeaShown = oneSeaShown || sea["active"].get<bool>();
  EXPECT_TRUE(oneSeaShown) << line["seaProps"].dump();
}

TEST_F(Game_Trace_Sortie, Shows_The_Fade_In_And_The_Mission_Music) {
  world.Load(content::Campaign_Mission_Builder("Mission_01"), "Mission_01");
  // A single frame, to catch the start of the fade: picture covered and listener silent. After 1.2
  // seconds more both must have reached their other end.
  world.Step();
  auto line = Line();
  EXPECT_EQ(line["fade"], 1.0) << "the first frame is covered";
  EXPECT_EQ(line["audio"]["listenerVolume"], 0.0);
  world.Advance_Seconds(1.2);
  line = Line();
  EXPECT_EQ(line["fade"], 0.0);
  EXPECT_EQ(line["audio"]["listenerVolume"], 1.0);
  EXPECT_EQ(line["audio"]["music"]["clip"], "Mission_Music");
  EXPECT_EQ(line["audio"]["BGM"], 0.0);
}

// The count a player sees holds the fighters the bases still owe; a
// countdown mission names its target.
TEST_F(Game_Trace_Sortie, Counts_What_Is_Still_To_Come_And_Names_The_Target) {
  world.Load(content::Campaign_Mission_Builder("Mission_01"), "Mission_01");
  world.Step(2);
  auto score = Line()["score"];
  // Strictly greater, so this holds only while the mission has fighters still to come two frames
  // in; a change to its bases could break it.
  EXPECT_GT(score["enemiesLeft"].get<int>(), score["enemyCount"].get<int>()) << score.dump();
  EXPECT_FALSE(score.contains("targetScore"));

  // Loads a second mission in the same world, so the score must now describe this one.
  world.Load(content::Campaign_Mission_Builder("Mission_02"), "Mission_02");
  world.Step(2);
  score = Line()["score"];
  // Compared with the mission file's own value, so retuning the target needs no change here. The
  // check below keeps two zeros from passing as equal.
  EXPECT_EQ(score["targetScore"], content::Find_Campaign_Mission("Mission_02")->data.Target_Score);
  EXPECT_GT(score["targetScore"].get<int>(), 0);
  EXPECT_EQ(score["enemiesLeft"], score["enemyCount"]) << "nothing returns in a countdown";
}

}  // namespace
}  // namespace sortie::test
