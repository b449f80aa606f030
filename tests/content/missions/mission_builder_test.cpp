// The stage builder on what the campaign's files do not use yet: a path
// through listed points (open), a ship and the ace on it, a sea prop scaled,
// a base with a respawn limit and a countdown with its target; and units a
// mission does not wait for.
#include <gtest/gtest.h>

#include "content/missions/mission_builder.h"
#include "content/missions/mission_loader.h"
#include "game/enemy/damage_control_base.h"
#include "game/enemy/haunebu_controller.h"
#include "game/enemy/npc_id.h"
#include "game/enemy/npc_spawner.h"
#include "game/enemy/sea_prop.h"
#include "game/mission/score_manager.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_path.h"
#include "support/test_world.h"

namespace sortie {
namespace {

// The first test reads this text with Read_Mission, builds a scene from it and compares the scene
// with the numbers written here, so an edit to a speed, position or limit must be carried into the
// checks below as well.
const char* const kMission = R"({
  "name": "Builder_Test",
  "title": {"en": "Test", "ja": "テスト"},
  "briefing": {"en": "Test.", "ja": "テスト。"},
  "stars": 1,
  "objective": {"kind": "score_attack", "timeLimit": 90, "targetScore": 250},
  "start": {"position": [0, 150, -500], "heading": 30},
  "paths": [{"name": "Route", "points": [[0, 0, 0], [400, 0, 600], [-300, 0, 1200]], "closed": false},
            {"name": "High", "points": [[0, 250, 0], [400, 260, 600], [-300, 240, 1200]]}],
  "units": [
    {"kind": "ship", "unit": "patrol_ship", "path": "Route", "speed": 7, "startPosition": 50},
    {"kind": "ace", "unit": "saucer", "path": "High", "startPosition": 120},
    {"kind": "base", "unit": "fighter", "name": "Lone_Base", "position": [100, 200, 900], "maxRespawns": 1,
     "respawnInterval": 12},
    {"kind": "sea_prop", "unit": "sea_rock", "position": [-50, 0, 300], "scale": 2}
  ]
})";

TEST(Mission_Builder, Builds_Point_Paths_Riders_Props_Bases_And_The_Countdown) {
  const content::Mission_Reading reading = content::Read_Mission(kMission, "builder.json");
  ASSERT_TRUE(reading.ok) << reading.error;
  test::Test_World world;
  Scene& scene = world.Load([&](Scene& s) { content::Build_Mission_Scene(s, reading.mission); }, "Builder_Test");
  world.Step(2);

  Game_Object* route = scene.Find("Route");
  ASSERT_TRUE(route);
  const Spline_Path& path = *route->Get_Component<Spline_Path>();
  EXPECT_FALSE(path.Is_Closed());
  EXPECT_NEAR(path.Evaluate(0).position.x, 0, 1e-3);
  // The straight legs are about 721 and 922 long, 1643 together. A curve through the same three
  // points bends between them and need not match that sum exactly, hence the tolerance of 60.
  EXPECT_NEAR(path.Length(), glm::length(Vec3(400, 0, 600)) + glm::length(Vec3(-700, 0, 600)), 60)
      << "through the listed points, in world space";

  std::vector<const Spline_Follower*> onRoute, onHigh;
  for (const Spline_Follower* f : scene.Find_Objects_Of_Type<Spline_Follower>()) {
    // The ship's follower is matched by the address of its path, so it must hold the very
    // Spline_Path found on Route, not another path with equal points.
    if (f->path.Get() == &path) onRoute.push_back(f);
    // A follower may have no path, so that is tested before the name of the path's object is read.
    if (f->path && f->path->gameObject().name == "High") onHigh.push_back(f);
  }
  ASSERT_EQ(onRoute.size(), 1u) << "the ship";
  EXPECT_EQ(onRoute[0]->speed, 7);
  ASSERT_EQ(onHigh.size(), 1u) << "the ace";
  EXPECT_TRUE(onHigh[0]->gameObject().Get_Component<Haunebu_Controller_CS>());
  // The ace starts at 120 and two steps have already run, so the follower may have moved on. The
  // check is therefore a lower bound and not an equality.
  EXPECT_GE(onHigh[0]->position, 120);

  Game_Object* base = scene.Find("Lone_Base");
  ASSERT_TRUE(base);
  const NPC_Spawner_CS& spawner = *base->Get_Component<NPC_Spawner_CS>();
  EXPECT_EQ(spawner.maxRespawns, 1);
  EXPECT_EQ(spawner.respawnInterval, 12);
  // The mission text sets no "respawn" for this base, so this checks the default together with the
  // limit and interval that were given.
  EXPECT_TRUE(spawner.allowRespawn);

  const auto props = scene.Find_Objects_Of_Type<Sea_Prop_CS>(true);
  int rocks = 0;
  // The rock is recognised by where it stands: it was placed at z 300, and the window from 250 to
  // 350 keeps props elsewhere out of the count.
  for (const Sea_Prop_CS* p : props)
    if (p->gameObject().transform.Position().z > 250 && p->gameObject().transform.Position().z < 350) {
      ++rocks;
      EXPECT_NEAR(p->gameObject().transform.Local_Scale().x, 2, 1e-4);
    }
  EXPECT_EQ(rocks, 2) << "one rock in both quality variants";

  const Score_Manager_CS& score = *Score_Manager_CS::Instance;
  EXPECT_TRUE(score.useTimeLimit);
  EXPECT_EQ(score.limitTime, 90);
  EXPECT_EQ(score.targetScore, 250);
  EXPECT_TRUE(world.Error_Lines().empty());
}

// One gun to destroy; a truck beside it, a returning fighter and a ship
// that fight and score but are not waited for.
const char* const kUncounted_Mission = R"({
  "name": "Uncounted_Test",
  "title": {"en": "Test", "ja": "テスト"},
  "briefing": {"en": "Test.", "ja": "テスト。"},
  "stars": 1,
  "objective": {"kind": "destroy_all"},
  "start": {"position": [0, 150, -500]},
  "islands": [{"name": "Island", "position": [0, 0, 2500], "units": [
    {"unit": "gun_emplacement", "at": [0, 0]},
    {"unit": "supply_truck", "at": [40, 0], "counted": false}]}],
  "paths": [{"name": "Course", "centre": [0, 0, 1500], "radii": [300, 200]}],
  "units": [
    {"kind": "base", "unit": "fighter", "position": [0, 300, 3000], "maxRespawns": 2, "counted": false},
    {"kind": "ship", "unit": "patrol_ship", "path": "Course", "speed": 5, "counted": false}
  ]
})";

// Deals one huge blow to the first live unit of that name. The checks in here are fatal ones,
// which leave only this function: after a failure the calling test still runs on. They also need
// the return type to stay void.
void Destroy_Named(Scene& scene, const std::string& name) {
  for (NPC_ID_CS* id : scene.Find_Objects_Of_Type<NPC_ID_CS>()) {
    // Units already destroyed can still be in the list, so they are passed over and a second call
    // would reach the next live unit of the same name.
    if (id->idProp.Name != name || id->Is_Destroyed()) continue;
    auto* damage = id->gameObject().Get_Component_In_Children<NPC_Damage_Control_Base_CS>();
    ASSERT_TRUE(damage) << name;
    damage->Set_Damage(100, 1e6f);
    // Leaving at once limits the blow to one unit and ends the walk through the list before the
    // damage can matter to it.
    return;
  }
  FAIL() << "no live unit named " << name;
}

// The order matters here: first the counts with all units alive, then an uncounted kill that must
// not end the mission, then the one counted kill that must.
TEST(Mission_Builder, Wins_A_Mission_Without_Its_Uncounted_Units) {
  const content::Mission_Reading reading = content::Read_Mission(kUncounted_Mission, "uncounted.json");
  ASSERT_TRUE(reading.ok) << reading.error;
  test::Test_World world;
  Scene& scene = world.Load([&](Scene& s) { content::Build_Mission_Scene(s, reading.mission); }, "Uncounted_Test");
  world.Step(2);
  Score_Manager_CS& score = *Score_Manager_CS::Instance;
  int fighters = 0;
  for (const NPC_ID_CS* id : scene.Find_Objects_Of_Type<NPC_ID_CS>())
    if (id->idProp.Type == Unit_Type::Air) ++fighters;
  // This has to hold before the counts below mean anything. With no fighter in the air, an enemy
  // count of 1 would not show that the fighter was left out.
  ASSERT_EQ(fighters, 1) << "the base has sent its fighter";
  EXPECT_EQ(score.Enemy_Count(), 1) << "the gun alone";
  // The base allows two respawns. If they were owed, the number left would be higher than the
  // single gun.
  EXPECT_EQ(score.Enemies_Left(), 1) << "the base's returns are not owed either";

  Destroy_Named(scene, "Supply Truck");
  world.Step();
  const auto truckKills = score.Current_Score_Data().Kills_Dic.find("Supply Truck");
  // The iterator is read on the next line, so a missing entry has to stop the test here.
  ASSERT_NE(truckKills, score.Current_Score_Data().Kills_Dic.end()) << "its kill still scores";
  EXPECT_EQ(truckKills->second, 1);
  EXPECT_FALSE(score.Is_Ended());
  EXPECT_EQ(score.Enemies_Left(), 1);

  Destroy_Named(scene, "AA Gun");
  world.Step();
  // Neither the fighter nor the ship was attacked, so completion now can only come from the gun's
  // destruction.
  EXPECT_TRUE(score.Is_Completed()) << "the fighter and the ship are still there";
  EXPECT_TRUE(world.Error_Lines().empty());
}

}  // namespace
}  // namespace sortie
