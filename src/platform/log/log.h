#pragma once
// The engine's log: information and error lines, kept in memory so the
// headless runner's trace and the tests can read what a frame wrote.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sortie {

enum class Log_Level { Info, Warning, Error };

struct Log_Line {
  Log_Level level;
  std::string text;
  int64_t frame;  // frame counter when written
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  // Something a player or a script did that the game shrugged off (a click
  // on a button that is not there): worth reading, not a fault of the game.
  static void Warning(std::string_view text);

  // The kept lines, oldest first. Only the newest few thousand are kept (at
  // least kKept_Lines, at most twice that), so a long session does not grow
  // without bound.
  static constexpr size_t kKept_Lines = 8192;
  static const std::vector<Log_Line>& Lines();
  // Lines ever written; Lines_Since(mark) gives those written after a mark
  // taken earlier (the trace takes one per frame).
  static uint64_t Total_Written();
  static std::vector<Log_Line> Lines_Since(uint64_t mark);
  // Lines written after the mark that are no longer kept: a frame that writes
  // more than the buffer holds loses its oldest lines, and a trace says so.
  static uint64_t Dropped_Since(uint64_t mark);
  // Error lines ever written, kept or not.
  static uint64_t Errors_Written();
  static void Clear();

  // Called for every line as it is written (the console printer, tests that
  // fail on unexpected errors). One sink; set to {} to remove.
  using Sink = std::function<void(const Log_Line&)>;
  static void Set_Sink(Sink sink);
  // Lines are also echoed to stderr when true (the desktop game does, tests do not).
  static void Set_Echo(bool echo);
};

}  // namespace sortie
