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

// What the program writes to its standard output, or to both streams.
Run_Result Run_Program(const std::string& environment, const std::string& arguments = "", bool withErrors = false) {
  const std::string command =
      "env " + environment + " " + SORTIE_PROGRAM + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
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

// ./play passes its options on: on a server they reach the headless runner,
// which checks them; the window's own are left out, and it says so.
TEST(Program_Without_Display, PassesItsOptionsToTheHeadlessRunner) {
  const char* noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY";
  const Run_Result run = Run_Program(noDisplay, "--scene Flight_Test --frames 3 --size 640x360 --fullscreen --novice");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("running the headless runner with these options (--size and --fullscreen need a window)"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("sortie headless: scene 'Flight_Test', 3 frames"), std::string::npos) << run.output;

  EXPECT_EQ(Run_Program(noDisplay, "--scene No_Such_Scene").code, 2);
  EXPECT_EQ(Run_Program(noDisplay, "--frames x").code, 2);
  const Run_Result help = Run_Program(noDisplay, "-h");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.output.find("sortie --screenshot"), std::string::npos) << help.output;
  EXPECT_EQ(help.output.find("sortie headless: scene"), std::string::npos) << "help runs nothing";
}

// --headless asks for the runner wherever it stands among the options, so
// the program never falls back to it ("No display found") nor calls it an
// unknown option.
TEST(Program_Without_Display, TakesHeadlessWhereverItStands) {
  const char* noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY";
  for (const char* arguments : {"--headless --scene Flight_Test --frames 3", "--scene Flight_Test --headless --frames 3",
                                "--scene Flight_Test --frames 3 --headless"}) {
    const Run_Result run = Run_Program(noDisplay, arguments, true);
    EXPECT_EQ(run.code, 0) << arguments << ": " << run.output;
    EXPECT_NE(run.output.find("sortie headless: scene 'Flight_Test', 3 frames"), std::string::npos)
        << arguments << ": " << run.output;
    EXPECT_EQ(run.output.find("No display found"), std::string::npos) << arguments;
  }
  const Run_Result both = Run_Program(noDisplay, "--screenshot x.png --headless", true);
  EXPECT_EQ(both.code, 2);
  EXPECT_NE(both.output.find("give one of them"), std::string::npos) << both.output;
}

// The window's --size is checked even when there is no window to size.
TEST(Program_Without_Display, RefusesABadSizeAsTheWindowWould) {
  const char* noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY";
  const struct {
    const char* arguments;
    const char* said;
  } cases[] = {
      {"--frames 2 --size 12x4000000", "not '12x4000000'"},
      {"--frames 2 --size wide", "not 'wide'"},
      {"--frames 2 --size 640x360x2", "not '640x360x2'"},
      {"--frames 2 --size", "--size needs a value"},
      {"--size --frames 2", "--size needs a value"},
  };
  for (const auto& c : cases) {
    const Run_Result run = Run_Program(noDisplay, c.arguments, true);
    EXPECT_EQ(run.code, 2) << c.arguments;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << c.arguments << ": " << run.output;
    EXPECT_EQ(run.output.find("sortie headless: scene"), std::string::npos) << c.arguments << " ran";
  }
}

}  // namespace
