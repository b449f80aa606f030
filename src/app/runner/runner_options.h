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
  std::string bot;                    // --bot hunt|dive: the bot pilot flies the player's aircraft
  bool help = false;                  // --help or -h: print the usage and run nothing
};

// The longest run the runner takes: about 414 days at 1/60 s, and a frame
// number that every reader of a trace holds exactly.
inline constexpr int64_t kMax_Frames = 2147483647;

struct Parse_Result {
  Runner_Options options;
  std::string error;  // empty when the command line is good
};

// Parses the arguments after "--headless".
Parse_Result Parse_Runner_Options(const std::vector<std::string>& args);

// Frames to run: --frames, else --seconds / dt rounded up, else 600 (ten seconds).
int64_t Frames_To_Run(const Runner_Options& options);
// Seconds at a step of dt as whole frames, rounded up; empty past kMax_Frames.
std::optional<int64_t> Seconds_To_Frames(double seconds, double dt);

// A number of the command line in plain decimal ("2", "0.5", "1e3", "-1"):
// no spaces, no "+", no hex, no inf or nan. The caller checks the range.
bool Parse_Decimal(const std::string& text, double& out);
// Text for a message: cut to `most` bytes (at a character boundary) with "...".
std::string Shorten(const std::string& text, size_t most = 80);
// The same in single quotes, as messages name a file or a value: 'name'.
std::string Quoted(const std::string& text, size_t most = 80);
// True for "--anything": a value that starts so is the next option, not a value.
bool Is_Option_Name(const std::string& text);
// A window's or a picture's size, "WIDTHxHEIGHT" with each side 16..8192;
// false (and the sizes untouched) for anything else.
bool Parse_Size(const std::string& text, int& width, int& height);
// What is wrong with a --size value that Parse_Size refused.
std::string Size_Error(const std::string& text);

}  // namespace sortie::runner
