// Flies every mission with every aircraft, by the bot pilot, and prints the
// balance table in markdown: won or not, game time, aircraft lost and the
// points earned less the aircraft's cost. Runs take a few seconds each.
//
//   build/tests/balance/sortie_balance [--seed N] [--missions Mission_01,...]
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/bot_sortie.h"
#include "content/player/aircraft_list.h"
#include "content/scene_list.h"
#include "content/scenes/mission_list.h"
#include "platform/math/random.h"
#include "support/world_reset.h"

namespace {

using sortie::runner::Bot_Sortie_Outcome;
using sortie::runner::Bot_Sortie_Plan;

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.push_back(item);
  return out;
}

Bot_Sortie_Outcome Fly(const std::string& mission, int aircraft, uint32_t seed) {
  sortie::test::Reset_Everything();
  sortie::content::Register_Scenes();
  sortie::Random::Seed(seed);
  Bot_Sortie_Plan plan;
  plan.mission = mission;
  plan.aircraftIndex = aircraft;
  return sortie::runner::Fly_Bot_Sortie(plan);
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t seed = 1;
  std::vector<std::string> missions;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      seed = uint32_t(std::stoul(argv[++i]));
    } else if (!std::strcmp(argv[i], "--missions") && i + 1 < argc) {
      missions = Split(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--seed N] [--missions Mission_01,Mission_02]\n", argv[0]);
      return 2;
    }
  }
  if (missions.empty())
    for (const auto& data : sortie::content::Mission_List()) missions.push_back(data.Scene_Name);

  const auto& list = sortie::content::Aircraft_List()->playerData;
  std::printf("| aircraft | cost | mission | won | time (s) | aircraft lost | points | points − cost |\n");
  std::printf("|---|---:|---|---|---:|---:|---:|---:|\n");
  for (size_t a = 0; a < list.size(); ++a) {
    for (const std::string& mission : missions) {
      const Bot_Sortie_Outcome o = Fly(mission, int(a), seed);
      const char* won = o.completed && o.cleared ? "yes" : o.completed ? "completed, not cleared" : o.ended ? "no (failed)" : "no (time up)";
      std::printf("| %s | %d | %s | %s | %.0f | %d | %d | %+d |\n", list[a].Name.c_str(), list[a].Cost,
                  mission.c_str(), won, o.seconds, o.aircraftLost, o.sortiePoints, o.Net());
      std::fflush(stdout);
    }
  }
  sortie::test::Reset_Everything();
  return 0;
}
