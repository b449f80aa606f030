#pragma once
// Options of the headless runner, parsed from the command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sortie::runner {

struct Runner_Options {
  std::string scene;                  // empty: the first scene of the build list
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  double dt = 1.0 / 60.0;
  uint32_t seed = 1;
  std::string inputFile;
  std::string traceFile;              // "-" for standard output
  std::string language;               // "en", "ja" or empty (the device's)
  std::string dataDir;
  bool novice = false;                // --novice: the novice-mode option on (aim assist, lock)
};

struct Parse_Result {
  Runner_Options options;
  std::string error;  // empty when the command line is good
};

// Parses the arguments after "--headless".
Parse_Result Parse_Runner_Options(const std::vector<std::string>& args);

// Frames to run: --frames, else --seconds / dt rounded up, else 600 (ten seconds).
int64_t Frames_To_Run(const Runner_Options& options);

}  // namespace sortie::runner
