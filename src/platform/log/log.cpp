#include "platform/log/log.h"

#include <cstdio>

#include "platform/time/time.h"

namespace sortie {
namespace {
struct Log_State {
  std::vector<Log_Line> lines;
  uint64_t total = 0;  // lines ever written; lines.front() is number total - lines.size()
  Log::Sink sink;
  bool echo = false;
};
Log_State& State() {
  static Log_State state;
  return state;
}
void Write(Log_Level level, std::string_view text) {
  Log_State& s = State();
  constexpr size_t kKeep = 8192;
  if (s.lines.size() >= 2 * kKeep) s.lines.erase(s.lines.begin(), s.lines.begin() + kKeep);
  s.lines.push_back({level, std::string(text), Time::Frame_Count()});
  ++s.total;
  if (s.echo) std::fprintf(stderr, "%s%.*s\n", level == Log_Level::Error ? "error: " : "", int(text.size()), text.data());
  if (s.sink) s.sink(s.lines.back());
}
}  // namespace

void Log::Info(std::string_view text) { Write(Log_Level::Info, text); }
void Log::Error(std::string_view text) { Write(Log_Level::Error, text); }
const std::vector<Log_Line>& Log::Lines() { return State().lines; }
uint64_t Log::Total_Written() { return State().total; }
std::vector<Log_Line> Log::Lines_Since(uint64_t mark) {
  const Log_State& s = State();
  const uint64_t first = s.total - s.lines.size();
  const uint64_t from = mark < first ? first : mark;
  if (from >= s.total) return {};
  return {s.lines.begin() + static_cast<std::ptrdiff_t>(from - first), s.lines.end()};
}
void Log::Clear() { State().lines.clear(); }
void Log::Set_Sink(Sink sink) { State().sink = std::move(sink); }
void Log::Set_Echo(bool echo) { State().echo = echo; }

void Report_Error(std::string_view what) { Log::Error(what); }

}  // namespace sortie
