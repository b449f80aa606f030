// The aircraft against the enemy: each one can shake off a chasing fighter,
// by cruising faster than it chases or by turning inside it, and each one
// earns back what it costs in some mission when the bot pilot flies it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "app/runner/bot_sortie.h"
#include "content/enemies/enemy_units.h"
#include "content/player/aircraft_list.h"
#include "content/scene_list.h"
#include "content/scenes/mission_list.h"
#include "game/enemy/fighter_control.h"
#include "game/enemy/fire_control.h"
#include "game/enemy/npc_id.h"
#include "platform/scene/scene_manager.h"
#include "game/player/flying_control.h"
#include "game/player/player_spawner.h"
#include "platform/math/random.h"
#include "platform/object/game_object.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "support/case_name.h"
#include "support/flight_scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

constexpr float kGun_Cone = 10;    // degrees: a fighter fires at what sits this close to its nose
constexpr float kGun_Reach = 400;  // metres
constexpr uint32_t kBalance_Seed = 1;  // the balance table's seed

size_t Aircraft_Count() { return content::Aircraft_List()->playerData.size(); }

class Aircraft_Balance_Test : public testing::TestWithParam<size_t> {
 protected:
  const Player_Data& Entry() const { return content::Aircraft_List()->playerData[GetParam()]; }
  Test_World world;
};

struct Flight_Tuning {
  float standardSpeed, accelerationRate, pitchSpeed, rollSpeed, yawSpeed;
};

// Share of `seconds` during which a fighter that started 200 m behind the
// aircraft has it in its gun's cone and reach, the aircraft flying straight
// on or its tightest level circle (wings vertical, full stick).
float Share_In_Fighter_Sights(Test_World& world, const Flight_Tuning& tuned, bool turning, float& chaseSpeed) {
  Flight_Scene flight;
  NPC_Fighter_Control_CS* pilot = nullptr;
  world.Load(
      [&](Scene& scene) {
        Flight_Scene_Options options;
        options.aircraftPosition = Vec3(0, 300, 0);
        options.configure = [&](Player_Flying_Control_CS& f) {
          f.standardSpeed = tuned.standardSpeed;
          f.accelerationRate = tuned.accelerationRate;
          f.pitchSpeed = tuned.pitchSpeed;
          f.rollSpeed = tuned.rollSpeed;
          f.yawSpeed = tuned.yawSpeed;
        };
        options.extra = [&](Scene& s) {
          Game_Object& fighter = s.Instantiate(content::Build_Enemy_Fighter, Vec3(0, 300, -200), Identity_Rotation());
          pilot = fighter.Get_Component<NPC_Fighter_Control_CS>();
        };
        Build_Flight_Scene(scene, options, flight);
      },
      turning ? "Turning" : "Straight");
  if (!pilot) return -1;
  // The fighter's guns listen for near misses round the camera.
  flight.camera->gameObject().Add_Component<Sphere_Collider>().isTrigger = true;
  Player_Spawner_CS::Player_Transform = *flight.aircraft;
  chaseSpeed = pilot->speedRange.y;
  if (turning) {
    world.Set_Stick(1, 0);  // over onto a wing
    for (int frame = 0; frame < 120 && std::abs(flight.aircraft->Up().y) > 0.05f; ++frame) world.Step();
    world.Set_Stick(0, -1);  // and pull
  }
  world.Advance_Seconds(5);
  int frames = 0, inSights = 0;
  for (; frames < 40 * 60; ++frames) {
    world.Step();
    const Transform& fighter = pilot->transform();
    const Vec3 toAircraft = flight.aircraft->Position() - fighter.Position();
    const float distance = glm::length(toAircraft);
    const float off = std::acos(std::clamp(glm::dot(fighter.Forward(), toAircraft / distance), -1.0f, 1.0f)) * 57.29578f;
    inSights += distance < kGun_Reach && off < kGun_Cone;
  }
  return float(inSights) / float(frames);
}

// Slower than a chasing fighter, an aircraft must turn so much tighter that
// the fighter's guns seldom bear; flown straight, the same fighter has it.
TEST_P(Aircraft_Balance_Test, Outruns_Or_Outturns_A_Chasing_Fighter) {
  // The small flight scene has no clips for the near misses it hears.
  world.Expect_Errors();
  Flight_Tuning tuned{};
  {
    Scene& probe = world.Load([](Scene&) {}, "Probe");
    const auto& f = *probe.Instantiate(Entry().Prefab).Get_Component<Player_Flying_Control_CS>();
    tuned = {f.standardSpeed, f.accelerationRate, f.pitchSpeed, f.rollSpeed, f.yawSpeed};
  }
  float chaseSpeed = 0;
  const float straight = Share_In_Fighter_Sights(world, tuned, false, chaseSpeed);
  const float turning = Share_In_Fighter_Sights(world, tuned, true, chaseSpeed);
  ASSERT_GT(chaseSpeed, 0) << "the fighter template has a pilot";
  if (tuned.standardSpeed < chaseSpeed) {
    EXPECT_GT(straight, 0.3f) << "flown straight, the fighter catches " << Entry().Name;
    EXPECT_LT(turning, 0.1f) << "in its tightest turn, the fighter keeps its guns on " << Entry().Name;
  } else {
    EXPECT_LT(straight, 0.1f) << Entry().Name << " cruises as fast as a fighter chases";
  }
  RecordProperty("in_sights_straight", std::to_string(straight));
  RecordProperty("in_sights_turning", std::to_string(turning));
}

// Each aircraft through every mission with the bot pilot, as the balance
// table is measured: it wins the air battle of the three-star mission (no
// aircraft is stuck circling a target it cannot turn onto) and in its best
// mission it earns at least what it cost, from a single sortie.
TEST_P(Aircraft_Balance_Test, Wins_The_Air_Battle_And_Earns_Back_Its_Cost_In_Some_Mission) {
  int best = std::numeric_limits<int>::min();
  std::string report;
  for (const Scene_Data& mission : content::Mission_List()) {
    Test_World sortie;
    content::Register_Scenes();
    Random::Seed(kBalance_Seed);
    runner::Bot_Sortie_Plan plan;
    plan.mission = mission.Scene_Name;
    plan.aircraftIndex = int(GetParam());
    const runner::Bot_Sortie_Outcome outcome = runner::Fly_Bot_Sortie(plan);
    report += mission.Scene_Name + ": " + (outcome.completed ? "won" : "not won") + " in " +
              std::to_string(int(outcome.seconds)) + " s, " + std::to_string(outcome.Net()) + " points net; ";
    if (outcome.completed && outcome.cleared) best = std::max(best, outcome.Net());
    if (mission.Difficulty == 3) {
      EXPECT_TRUE(outcome.completed && outcome.cleared) << Entry().Name << " in " << mission.Scene_Name;
    }
    EXPECT_TRUE(sortie.Error_Lines().empty());
  }
  EXPECT_GE(best, 0) << Entry().Name << " (cost " << Entry().Cost << "): " << report;
  RecordProperty("sorties", report);
}

INSTANTIATE_TEST_SUITE_P(Aircraft, Aircraft_Balance_Test, testing::Range(size_t(0), Aircraft_Count()),
                         [](const auto& info) { return content::Aircraft_List()->playerData[info.param].Name; });

// The three-star mission is the hardest: more armed aircraft hunt the
// player there, from the first minute, than in either of the others (guns
// on the ground and at sea stay where they are and can be kept away from).
TEST(Mission_Difficulty, The_Three_Star_Mission_Opens_With_The_Most_Armed_Aircraft) {
  std::map<std::string, int> airGuns;
  for (const Scene_Data& mission : content::Mission_List()) {
    Test_World world;
    content::Register_Scenes();
    Scene_Manager::Load_Scene_Now(mission.Scene_Name);
    world.Step(2);
    for (const NPC_Fire_Control_CS* gun : world.scene().Find_Objects_Of_Type<NPC_Fire_Control_CS>()) {
      const NPC_ID_CS* id = gun->gameObject().Get_Component_In_Parent<NPC_ID_CS>();
      airGuns[mission.Scene_Name] += id && (id->idProp.Type == Unit_Type::Air || id->idProp.Type == Unit_Type::Ace);
    }
    EXPECT_TRUE(world.Error_Lines().empty()) << mission.Scene_Name;
  }
  const auto& missions = content::Mission_List();
  const std::string hardest = missions.back().Scene_Name;
  ASSERT_EQ(missions.back().Difficulty, 3);
  for (const Scene_Data& mission : missions) {
    if (mission.Scene_Name == hardest) continue;
    EXPECT_GT(airGuns[hardest], airGuns[mission.Scene_Name]) << mission.Scene_Name;
  }
}

}  // namespace
}  // namespace sortie::test
