/*
 * Keeps recent log lines in memory and numbers them by a running total that never goes back, even
 * on Clear. Info, Warning and Error all go through Write, which stores the line, counts it, then
 * echoes it and calls the sink. The number of the oldest kept line is derived from the total,
 * which is how marks taken earlier are turned into positions in the vector.
 */
#include "platform/log/log.h"

#include <cstdio>

#include "platform/time/time.h"

namespace sortie {
namespace {
struct Log_State {
  std::vector<Log_Line> lines;
  uint64_t total = 0;  // lines ever written; lines.front() is number total - lines.size()
  uint64_t errors = 0;
  uint64_t clearedBefore = 0;  // lines numbered below this went by Clear, not for lack of room
  Log::Sink sink;
  bool echo = false;
};
Log_State& State() {
  static Log_State state;
  return state;
}
void Write(Log_Level level, std::string_view text) {
  Log_State& s = State();
  constexpr size_t kKeep = Log::kKept_Lines;
  // Trimming half at once keeps the costly shift rare: at 16384 lines the oldest 8192 go, and the
  // push leaves 8193.
  if (s.lines.size() >= 2 * kKeep) s.lines.erase(s.lines.begin(), s.lines.begin() + kKeep);
  s.lines.push_back({level, std::string(text), Time::Frame_Count()});
  ++s.total;
  if (level == Log_Level::Error) ++s.errors;
  if (s.echo) {
    const char* prefix = level == Log_Level::Error ? "error: " : level == Log_Level::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, int(text.size()), text.data());
  }
  if (s.sink) s.sink(s.lines.back());
}
}  // namespace

void Log::Info(std::string_view text) { Write(Log_Level::Info, text); }
void Log::Error(std::string_view text) { Write(Log_Level::Error, text); }
void Log::Warning(std::string_view text) { Write(Log_Level::Warning, text); }
uint64_t Log::Errors_Written() { return State().errors; }
uint64_t Log::Dropped_Since(uint64_t mark) {
  const Log_State& s = State();
  const uint64_t first = s.total - s.lines.size();
  // Lines removed by Clear do not count as dropped. With no Clear, total 16385 and 8193 lines
  // kept, first is 8192, so a mark of 8000 gives 192.
  const uint64_t from = mark > s.clearedBefore ? mark : s.clearedBefore;
  return from < first ? first - from : 0;
}
const std::vector<Log_Line>& Log::Lines() { return State().lines; }
uint64_t Log::Total_Written() { return State().total; }
std::vector<Log_Line> Log::Lines_Since(uint64_t mark) {
  const Log_State& s = State();
  const uint64_t first = s.total - s.lines.size();
  const uint64_t from = mark < first ? first : mark;
  if (from >= s.total) return {};
  return {s.lines.begin() + static_cast<std::ptrdiff_t>(from - first), s.lines.end()};
}
void Log::Clear() {
  State().lines.clear();
  State().clearedBefore = State().total;
}
void Log::Set_Sink(Sink sink) { State().sink = std::move(sink); }
void Log::Set_Echo(bool echo) { State().echo = echo; }


}  // namespace sortie
