#pragma once
// The engine's log: information and error lines, kept in memory so the
// headless runner's trace and the tests can read what a frame wrote.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sortie {

enum class Log_Level { Info, Error };

struct Log_Line {
  Log_Level level;
  std::string text;
  int64_t frame;  // frame counter when written
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);

  // The kept lines, oldest first. Only the newest few thousand are kept, so a
  // long session does not grow without bound.
  static const std::vector<Log_Line>& Lines();
  // Lines ever written; Lines_Since(mark) gives those written after a mark
  // taken earlier (the trace takes one per frame).
  static uint64_t Total_Written();
  static std::vector<Log_Line> Lines_Since(uint64_t mark);
  static void Clear();

  // Called for every line as it is written (the console printer, tests that
  // fail on unexpected errors). One sink; set to {} to remove.
  using Sink = std::function<void(const Log_Line&)>;
  static void Set_Sink(Sink sink);
  // Lines are also echoed to stderr when true (the desktop game does, tests do not).
  static void Set_Echo(bool echo);
};

// A checked error inside the engine: logs and carries on. Never throws.
void Report_Error(std::string_view what);

}  // namespace sortie
