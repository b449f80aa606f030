// The program started with no display, as ./play is on a server: it says so
// and runs the headless runner instead of failing.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Run_Result {
  int code = -1;
  std::string output;
};

Run_Result Run_Program(const std::string& environment) {
  const std::string command = "env " + environment + " " + SORTIE_PROGRAM + " 2>/dev/null";
  Run_Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), int(buffer.size()), pipe)) result.output += buffer.data();
  const int status = pclose(pipe);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(Program_Without_Display, RunsTheHeadlessRunnerAndSaysSo) {
  const struct {
    const char* environment;
    const char* what;
  } cases[] = {
      {"-u DISPLAY -u WAYLAND_DISPLAY", "no display variable"},
      {"-u WAYLAND_DISPLAY DISPLAY=:65001", "a display variable naming no display"},
  };
  for (const auto& c : cases) {
    const Run_Result run = Run_Program(c.environment);
    EXPECT_EQ(run.code, 0) << c.what;
    EXPECT_NE(run.output.find("running the headless runner"), std::string::npos) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find("sortie headless: scene"), std::string::npos) << c.what << ": " << run.output;
  }
}

}  // namespace
