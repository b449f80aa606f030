/*
 * Reads a folder of mission files through the campaign loader and turns what it reports into
 * console lines and an exit code. Good missions go to standard output and errors to standard
 * error, so the two can be redirected apart.
 */
#include "app/runner/check_missions_command.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "app/runner/command_usage.h"
#include "app/runner/runner_options.h"
#include "content/missions/mission_loader.h"

namespace sortie::runner {
namespace {
constexpr const char* kCheck = "--check-missions";
}

// Finds the option at any position, so a misplaced one still reaches the run function and gets its
// usage error.
bool Is_Check_Missions_Command(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), kCheck) != args.end();
}

int Run_Check_Missions_Command(const std::vector<std::string>& args) {
  if (args.size() != 2 || args[0] != kCheck || args[1].empty() || Is_Option_Name(args[1])) {
    std::cerr << "sortie: --check-missions takes one folder and nothing else.\n" << Check_Missions_Usage();
    return 2;
  }
  const std::filesystem::path folder = args[1];
  const content::Campaign_Reading campaign = content::Read_Campaign(folder);
  for (const content::Mission_File& mission : campaign.missions)
    std::cout << "ok: " << (folder / mission.file).string() << ": " << mission.data.Scene_Name << ", \""
              << mission.data.Scene_Title << "\"\n";
  for (const std::string& error : campaign.errors) std::cerr << error << "\n";
  // An empty folder produces no errors, so without this test it would exit with 0.
  if (campaign.errors.empty() && campaign.filesRead == 0) {
    std::cerr << folder.string() << ": no mission files (*.json) in this folder\n";
    return 1;
  }
  return campaign.errors.empty() ? 0 : 1;
}

}  // namespace sortie::runner
