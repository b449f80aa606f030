// Flies every mission with every aircraft, by the bot pilot, and prints the
// balance table in markdown: won or not, game time, aircraft lost and the
// points earned less the aircraft's cost. Runs take a few seconds each.
//
//   build/tests/tests/balance/sortie_balance [--seed N] [--missions Mission_01,...] [--aircraft 0,2]
//                                            [--watch SECONDS]   (a line of the bot's flight to stderr)
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/bot_sortie.h"
#include "content/player/aircraft_list.h"
#include "content/scene_list.h"
#include "content/scenes/mission_list.h"
#include "game/hud/radar_control.h"
#include "game/mission/score_manager.h"
#include "game/player/bullet_control_base.h"
#include "game/player/damage_control.h"
#include "game/player/fire_control.h"
#include "game/player/flying_control.h"
#include "platform/scene/scene_manager.h"
#include "game/player/player_spawner.h"
#include "platform/object/game_object.h"
#include "platform/math/random.h"
#include "support/world_reset.h"

namespace {

using sortie::runner::Bot_Sortie_Outcome;
using sortie::runner::Bot_Sortie_Plan;

// Splits at commas and drops empty items, so "0,,2," gives "0" and "2". An empty text gives an
// empty list, which main takes as no choice made and fills with every mission or aircraft.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.push_back(item);
  return out;
}

// One line every `every` seconds of where the bot is and what it goes for.
void Watch(const sortie::runner::Bot_Pilot& bot, double every) {
  static int frame = 0;
  // The interval is turned into frames at 60 to the second: 0.5 prints on every 30th frame. An
  // interval under one frame, such as 0.01, comes out as 0 and is raised to 1, because a remainder
  // by zero is undefined. Frames are counted before the player is looked up, so those without a
  // player count too.
  if (++frame % std::max(1, int(every * 60)) != 0) return;
  const auto& player = sortie::Player_Spawner_CS::Player_Transform;
  if (!player) return;
  const sortie::Vec3 p = player->Position(), f = player->Forward();
  std::fprintf(stderr, "%6.1f s  at (%5.0f %4.0f %5.0f) fwd (%5.2f %5.2f %5.2f)", frame / 60.0, p.x, p.y, p.z, f.x, f.y, f.z);
  if (const auto& t = bot.Target()) {
    const sortie::Vec3 q = t->Position();
    std::fprintf(stderr, "  -> %s at (%5.0f %4.0f %5.0f), %4.0f m", t->gameObject().name.c_str(), q.x, q.y, q.z,
                 glm::distance(p, q));
  }
  // Either lookup may come back empty: without a damage component the hit points print as 0, and
  // without a score manager the hits are left out.
  const auto* damage = player->gameObject().Get_Component<sortie::Player_Damage_Control_CS>();
  const auto* score = sortie::Score_Manager_CS::Instance.Get();
  if (score) std::fprintf(stderr, "  hits %d/%d", score->Current_Score_Data().hitCount, score->Current_Score_Data().shotCount);
  // The letters at the end show what the bot is doing: F firing, E extending, C climbing. Several
  // can appear together.
  std::fprintf(stderr, "  hp %.0f  lost %d %s%s%s\n", damage ? damage->hitPoint : 0.0f, bot.Losses(),
               bot.Is_Firing() ? "F" : "", bot.Is_Extending() ? "E" : "", bot.Is_Climbing() ? "C" : "");
}

// Flies one sortie from a fresh start. The reset comes first, then the scenes are registered and
// the generator seeded again, so each pairing of aircraft and mission begins from the same seed
// and not from wherever the sortie before it left the random numbers.
Bot_Sortie_Outcome Fly(const std::string& mission, int aircraft, uint32_t seed, double watch) {
  sortie::test::Reset_Everything();
  sortie::content::Register_Scenes();
  sortie::Random::Seed(seed);
  Bot_Sortie_Plan plan;
  plan.mission = mission;
  plan.aircraftIndex = aircraft;
  if (watch > 0) plan.afterFrame = [watch](const sortie::runner::Bot_Pilot& bot) { Watch(bot, watch); };
  const Bot_Sortie_Outcome outcome = sortie::runner::Fly_Bot_Sortie(plan);
  // Has to be read here, before the next call resets the world. Entries whose unit is gone are
  // skipped.
  if (watch > 0 && sortie::Radar_Control_CS::Instance) {
    std::fprintf(stderr, "left on the radar:");
    sortie::Radar_Control_CS::Instance->Radar_Prop_Dic.For_Each([](const auto& unit, const auto&) {
      if (unit) std::fprintf(stderr, " %s", unit->gameObject().name.c_str());
    });
    std::fprintf(stderr, "\n");
  }
  return outcome;
}

// The figures a chase turns on, read from the aircraft as built.
void Print_Airframes() {
  using namespace sortie;
  test::Reset_Everything();
  // An empty scene is enough to build an aircraft in and read its components, with no mission
  // running around it.
  Scene_Manager::Register("Hangar", [](Scene&) {});
  Scene_Manager::Load_Scene_Now("Hangar");
  Scene& hangar = Scene_Manager::Active();
  std::printf("| aircraft | cost | cruise (m/s) | boost (m/s) | pitch at full stick (°/s) | tightest circle (m) | hit points | guns | damage per second |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const Player_Data& entry : content::Aircraft_List()->playerData) {
    Game_Object& aircraft = hangar.Instantiate(entry.Prefab);
    const auto& flight = *aircraft.Get_Component<Player_Flying_Control_CS>();
    const auto& guns = *aircraft.Get_Component<Player_Fire_Control_CS>();
    const auto& damage = *aircraft.Get_Component<Player_Damage_Control_CS>();
    // The damage of a shot is held by the bullet, not by the guns, so one bullet is built just to
    // read it.
    Game_Object& bullet = hangar.Instantiate(guns.bulletPrefab);
    const float attack = bullet.Get_Component<Player_Bullet_Control_Base_CS>()->attackPoint;
    // Only the stick's travel beyond the threshold turns the aircraft: a threshold of 0.1 with a
    // pitch speed of 50 leaves 45 degrees per second.
    const float rate = (1 - flight.joystickThreshold) * flight.pitchSpeed;
    // Radius is speed over turn rate in radians, and 57.29578 is the degrees in a radian. At 60
    // m/s and 45 degrees per second that is 60 / 0.785, about 76 m. It holds for the standard
    // speed, not for boost.
    const float circle = flight.standardSpeed / (rate / 57.29578f);
    const size_t barrels = guns.firePointTranforms.size();
    // The last column counts one bullet from each barrel per reload: two barrels with an attack of
    // 5 and a reload of 0.25 s make 40.
    std::printf("| %s | %d | %.0f | %.0f | %.0f | %.0f | %.0f | %zu | %.0f |\n", entry.Name.c_str(), entry.Cost,
                flight.standardSpeed, flight.boostSpeed, rate, circle, damage.hitPoint, barrels,
                float(barrels) * attack / guns.reloadingTime);
    hangar.Destroy(bullet);
    hangar.Destroy(aircraft);
  }
  std::printf("\n");
  test::Reset_Everything();
}

}  // namespace

// The tables go to stdout and the watch lines to stderr, so the markdown can be redirected by
// itself. A lost mission is a result and still exits with 0; only bad arguments return 2.
int main(int argc, char** argv) {
  uint32_t seed = 1;
  std::vector<std::string> missions;
  std::vector<int> aircraft;
  double watch = 0;
  for (int i = 1; i < argc; ++i) {
    // Each option needs a value after it; one that stands last without it falls through to the
    // usage message.
    if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      seed = uint32_t(std::stoul(argv[++i]));
    } else if (!std::strcmp(argv[i], "--missions") && i + 1 < argc) {
      missions = Split(argv[++i]);
    } else if (!std::strcmp(argv[i], "--aircraft") && i + 1 < argc) {
      for (const std::string& index : Split(argv[++i])) aircraft.push_back(std::stoi(index));
    } else if (!std::strcmp(argv[i], "--watch") && i + 1 < argc) {
      watch = std::stod(argv[++i]);
    } else {
      std::fprintf(stderr,
                   "usage: %s [--seed N] [--missions Mission_01,Mission_02] [--aircraft 0,1] [--watch SECONDS]\n",
                   argv[0]);
      return 2;
    }
  }
  if (missions.empty())
    for (const auto& data : sortie::content::Mission_List()) missions.push_back(data.Scene_Name);

  // This reference is used for every row, across the resets between sorties, so the list has to
  // outlive them.
  const auto& list = sortie::content::Aircraft_List()->playerData;
  Print_Airframes();
  if (aircraft.empty())
    for (size_t a = 0; a < list.size(); ++a) aircraft.push_back(int(a));
  std::printf("| aircraft | cost | mission | won | time (s) | aircraft lost | kill points | points | points − cost | lost to |\n");
  std::printf("|---|---:|---|---|---:|---:|---:|---:|---:|---|\n");
  for (const int a : aircraft) {
    for (const std::string& mission : missions) {
      const Bot_Sortie_Outcome o = Fly(mission, a, seed, watch);
      std::string causes;
      for (const sortie::Loss_Cause cause : o.lossCauses) causes += std::string(causes.empty() ? "" : ", ") + sortie::Loss_Cause_Name(cause);
      // Tested in order: completed and cleared is a win, completed alone is not, ended without
      // completing is a failure, and a sortie that did neither ran out of time.
      const char* won = o.completed && o.cleared ? "yes" : o.completed ? "completed, not cleared" : o.ended ? "no (failed)" : "no (time up)";
      std::printf("| %s | %d | %s | %s | %.0f | %d | %d | %d | %+d | %s |\n", list[size_t(a)].Name.c_str(),
                  list[size_t(a)].Cost, mission.c_str(), won, o.seconds, o.aircraftLost, o.killPoints, o.sortiePoints, o.Net(),
                  causes.c_str());
      // Pushes each row out as its sortie finishes, even when stdout is a file or pipe and would
      // otherwise be held in a buffer.
      std::fflush(stdout);
    }
  }
  sortie::test::Reset_Everything();
  return 0;
}
