#include "app/runner/runner_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/runner/bot_pilot.h"
#include "platform/storage/storage_location.h"

namespace sortie::runner {
namespace {

// Whole numbers in plain decimal digits only: no sign, no spaces, no hex.
template <class T>
bool Parse_Whole(const std::string& text, T& out) {
  // from_chars takes a leading '-' for signed types, so the first character is tested here and a
  // result is never negative.
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Both tests are needed: "4294967296" for a uint32_t fails by ec, while "12x" parses as 12 and
  // fails because ptr stops at the x.
  return ec == std::errc() && ptr == end;
}

}  // namespace

bool Parse_Decimal(const std::string& text, double& out) {
  // strtod alone would also take " 1", "+1", "0x1p4" and "inf"; a command
  // line that means something else must not run as something else.
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "-" and
  // "." do not.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t exponent = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++exponent;
    if (exponent == 0) return false;
  }
  if (i != text.size()) return false;
  // strtod rather than from_chars: emscripten's libc++ lacks the double form.
  const double value = std::strtod(text.c_str(), nullptr);
  // "1e999" has the right form but overflows to infinity. On every failure out keeps its old
  // value.
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

std::string Shorten(const std::string& text, size_t most) {
  if (text.size() <= most) return text;
  size_t cut = most;
  // Never split a UTF-8 sequence: back up to the start of the character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "...";
}

std::string Quoted(const std::string& text, size_t most) {
  // Appended rather than "'" + Shorten(...): GCC 12 warns (-Wrestrict) on a
  // literal put in front of a temporary string once it is inlined.
  std::string out = "'";
  out += Shorten(text, most);
  out += '\'';
  return out;
}

// One dash is not enough, so "-" can be the trace file and "-1" reaches the number check, which
// gives the fitting message.
bool Is_Option_Name(const std::string& text) { return text.size() >= 2 && text[0] == '-' && text[1] == '-'; }

bool Parse_Size(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

std::string Size_Error(const std::string& text) {
  return "--size takes WIDTHxHEIGHT (16..8192), not " + Quoted(text);
}

Parse_Result Parse_Runner_Options(const std::vector<std::string>& args) {
  Parse_Result result;
  Runner_Options& o = result.options;
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The next word, unless it is missing or is the next option ("--trace --frames 3").
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || Is_Option_Name(args[i + 1])) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--scene") {
      if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
    } else if (arg == "--frames") {
      int64_t n = 0;
      if (!value(v) || !Parse_Whole(v, n) || n > kMax_Frames)
        return fail("--frames needs a whole number of frames from 0 to " + std::to_string(kMax_Frames));
      o.frames = n;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v) || !Parse_Decimal(v, s) || s < 0) return fail("--seconds needs a number of seconds, 0 or more");
      o.seconds = s;
    } else if (arg == "--dt") {
      double d = 0;
      if (!value(v) || !Parse_Decimal(v, d) || d <= 0 || d > 1) return fail("--dt needs a frame step in seconds, above 0 and at most 1");
      o.dt = d;
    } else if (arg == "--seed") {
      uint32_t s = 0;
      if (!value(v) || !Parse_Whole(v, s)) return fail("--seed needs a whole number from 0 to 4294967295");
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
    } else if (arg == "--bot") {
      Bot_Mode mode;
      if (!value(o.bot) || !Parse_Bot_Mode(o.bot, mode)) return fail("--bot needs hunt or dive");
    } else {
      return fail("unknown option '" + Shorten(arg) + "'");
    }
  }
  if (o.frames && o.seconds) return fail("give --frames or --seconds, not both");
  if (o.seconds && !Seconds_To_Frames(*o.seconds, o.dt))
    return fail("--seconds gives more than " + std::to_string(kMax_Frames) + " frames at this --dt");
  return result;
}

std::optional<int64_t> Seconds_To_Frames(double seconds, double dt) {
  // The 1e-9 absorbs division error: a quotient of 7.000000000000001 stays 7 frames instead of 8,
  // while 2.5 still becomes 3.
  const double frames = std::ceil(seconds / dt - 1e-9);
  // Compared as a double before the cast: a cast of a value out of range is undefined.
  if (!(frames <= double(kMax_Frames))) return std::nullopt;
  // Zero seconds gives ceil(-1e-9), a negative zero, which casts to 0.
  return frames < 0 ? 0 : static_cast<int64_t>(frames);
}

int64_t Frames_To_Run(const Runner_Options& options) {
  if (options.frames) return *options.frames;
  // Parsed options have already passed this conversion; the fallback only matters for options
  // filled in by other means.
  if (options.seconds) return Seconds_To_Frames(*options.seconds, options.dt).value_or(kMax_Frames);
  return 600;
}

}  // namespace sortie::runner
