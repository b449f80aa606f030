// The stage builder on what the campaign's files do not use yet: a path
// through listed points (open), a ship and the ace on it, a sea prop scaled,
// a base with a respawn limit and a countdown with its target.
#include <gtest/gtest.h>

#include "content/missions/mission_builder.h"
#include "content/missions/mission_loader.h"
#include "game/enemy/haunebu_controller.h"
#include "game/enemy/npc_spawner.h"
#include "game/enemy/sea_prop.h"
#include "game/mission/score_manager.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_path.h"
#include "support/test_world.h"

namespace sortie {
namespace {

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
  EXPECT_NEAR(path.Length(), glm::length(Vec3(400, 0, 600)) + glm::length(Vec3(-700, 0, 600)), 60)
      << "through the listed points, in world space";

  std::vector<const Spline_Follower*> onRoute, onHigh;
  for (const Spline_Follower* f : scene.Find_Objects_Of_Type<Spline_Follower>()) {
    if (f->path.Get() == &path) onRoute.push_back(f);
    if (f->path && f->path->gameObject().name == "High") onHigh.push_back(f);
  }
  ASSERT_EQ(onRoute.size(), 1u) << "the ship";
  EXPECT_EQ(onRoute[0]->speed, 7);
  ASSERT_EQ(onHigh.size(), 1u) << "the ace";
  EXPECT_TRUE(onHigh[0]->gameObject().Get_Component<Haunebu_Controller_CS>());
  EXPECT_GE(onHigh[0]->position, 120);

  Game_Object* base = scene.Find("Lone_Base");
  ASSERT_TRUE(base);
  const NPC_Spawner_CS& spawner = *base->Get_Component<NPC_Spawner_CS>();
  EXPECT_EQ(spawner.maxRespawns, 1);
  EXPECT_EQ(spawner.respawnInterval, 12);
  EXPECT_TRUE(spawner.allowRespawn);

  const auto props = scene.Find_Objects_Of_Type<Sea_Prop_CS>(true);
  int rocks = 0;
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

}  // namespace
}  // namespace sortie
