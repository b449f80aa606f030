#include "app/runner/runner_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/storage/storage_location.h"

namespace sortie::runner {
namespace {

template <class T>
bool Parse_Number(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool Parse_Double(const std::string& text, double& out) {
  // from_chars for double is fine on g++ 12, but strtod keeps this portable to emscripten's libc++.
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

Parse_Result Parse_Runner_Options(const std::vector<std::string>& args) {
  Parse_Result result;
  Runner_Options& o = result.options;
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--scene") {
      if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
    } else if (arg == "--frames") {
      int64_t n = 0;
      if (!value(v) || !Parse_Number(v, n) || n < 0) return fail("--frames needs a whole number of frames, 0 or more");
      o.frames = n;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v) || !Parse_Double(v, s) || s < 0) return fail("--seconds needs a number of seconds, 0 or more");
      o.seconds = s;
    } else if (arg == "--dt") {
      double d = 0;
      if (!value(v) || !Parse_Double(v, d) || d <= 0 || d > 1) return fail("--dt needs a frame step in seconds, above 0 and at most 1");
      o.dt = d;
    } else if (arg == "--seed") {
      uint32_t s = 0;
      if (!value(v) || !Parse_Number(v, s)) return fail("--seed needs a whole number from 0 to 4294967295");
      o.seed = s;
    } else if (arg == "--input") {
      if (!value(o.inputFile) || o.inputFile.empty()) return fail("--input needs a file");
    } else if (arg == "--trace") {
      if (!value(o.traceFile) || o.traceFile.empty()) return fail("--trace needs a file, or - for standard output");
    } else if (arg == "--lang") {
      if (!value(o.language) || (o.language != "en" && o.language != "ja")) return fail("--lang needs en or ja");
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a directory");
      if (std::string problem = Storage_Location::Check_Data_Directory(o.dataDir); !problem.empty()) return fail(problem);
    } else if (arg == "--novice") {
      o.novice = true;
    } else {
      return fail("unknown option '" + arg + "'");
    }
  }
  if (o.frames && o.seconds) return fail("give --frames or --seconds, not both");
  return result;
}

int64_t Frames_To_Run(const Runner_Options& options) {
  if (options.frames) return *options.frames;
  if (options.seconds) return static_cast<int64_t>(std::ceil(*options.seconds / options.dt - 1e-9));
  return 600;
}

}  // namespace sortie::runner
