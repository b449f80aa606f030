#pragma once
// The headless runner: any scene with a fixed frame step and a seeded random
// generator, scripted input in, a trace of every frame out. It is how players
// record and replay, how bots play and how acceptance tests drive the game.
#include <string>
#include <vector>

#include "app/runner/runner_options.h"

namespace sortie::runner {

// Runs with parsed options; returns the process exit code (2: bad input).
int Run_Headless(const Runner_Options& options);

// Parses the arguments after "--headless" and runs; errors go to stderr.
int Run_Headless_Command(const std::vector<std::string>& args);

}  // namespace sortie::runner
