#pragma once
// `--mission FILE.json`, for the window, the headless runner and the
// screenshot command alike: a mission file that is not in the campaign (one
// a player wrote). The file is read and checked as the campaign's are, its
// mission registered as a scene of its own name (the key of its records),
// and the option becomes `--scene NAME` for the mode that runs it.
#include <string>
#include <vector>

namespace sortie::runner {

struct Mission_Option {
  std::vector<std::string> args;  // the command line to run, --mission replaced
  std::string error;              // why the file or the option was refused; empty when taken
};

// Returns the arguments unchanged when they name no --mission.
Mission_Option Take_Mission_Option(const std::vector<std::string>& args);

}  // namespace sortie::runner
