// Sortie: the program. With a display it opens the game in a window; without
// one, or with --headless, it runs the headless runner.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/runner/check_missions_command.h"
#include "app/runner/command_usage.h"
#include "app/runner/headless_runner.h"
#include "app/runner/mission_option.h"
#include "app/runner/runner_options.h"
#include "app/runner/save_file_command.h"
#include "content/scene_list.h"
#include "game/core/layers.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#if SORTIE_HAS_SQLITE
#include "platform/backend/sqlite/sqlite_store.h"
#endif

#if SORTIE_HAS_WINDOW && __has_include("app/window_app.h")
#define SORTIE_WINDOW_FRONT_END 1
#include "app/window_app.h"
#else
#define SORTIE_WINDOW_FRONT_END 0
#endif

namespace {
[[maybe_unused]] bool Has_Display() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// The window's options given to the headless runner: those it shares pass
// on as they are (so `./play --scene Flight_Test` on a server runs that
// scene), the window's own are checked as the window would and then left
// out, and the runner checks the rest.
int Run_Headless_Instead(const std::vector<std::string>& args, const char* why) {
  std::vector<std::string> runnerArgs;
  bool leftOut = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--fullscreen") {
      leftOut = true;
    } else if (args[i] == "--size") {
      leftOut = true;
      int width = 0, height = 0;
      const bool hasValue = i + 1 < args.size() && !sortie::runner::Is_Option_Name(args[i + 1]);
      if (!hasValue || !sortie::runner::Parse_Size(args[i + 1], width, height)) {
        std::cerr << "sortie: " << (hasValue ? sortie::runner::Size_Error(args[i + 1]) : "--size needs a value")
                  << ".\n"
                  << sortie::runner::Window_Usage();
        return 2;
      }
      ++i;
    } else {
      runnerArgs.push_back(args[i]);
    }
  }
  const bool timed = std::find(runnerArgs.begin(), runnerArgs.end(), "--frames") != runnerArgs.end() ||
                     std::find(runnerArgs.begin(), runnerArgs.end(), "--seconds") != runnerArgs.end();
  std::cout << why << ": running the headless runner" << (runnerArgs.empty() ? " on the default scene" : " with these options")
            << (timed ? "" : " for ten seconds") << (leftOut ? " (--size and --fullscreen need a window)" : "") << ".\n"
            << std::flush;
  return sortie::runner::Run_Headless_Command(runnerArgs);
}

int Run(std::vector<std::string> args) {
  if (std::find_if(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; }) != args.end()) {
    std::cout << sortie::runner::Full_Usage();
    return 0;
  }
  if (sortie::runner::Is_Save_File_Command(args)) return sortie::runner::Run_Save_File_Command(args);
  if (sortie::runner::Is_Check_Missions_Command(args)) return sortie::runner::Run_Check_Missions_Command(args);
  if (auto mission = sortie::runner::Take_Mission_Option(args); mission.error.empty()) {
    args = std::move(mission.args);
  } else {
    std::cerr << "sortie: " << mission.error << "\n";
    return 2;
  }
  // --headless picks the mode wherever it stands: no option takes a value
  // that starts with "--", so it is never another option's value.
  if (std::find(args.begin(), args.end(), "--headless") != args.end()) {
    if (!args.empty() && args[0] == "--screenshot") {
      std::cerr << "sortie: --screenshot and --headless are two different runs; give one of them.\n";
      return 2;
    }
    std::vector<std::string> runnerArgs;
    for (const std::string& a : args)
      if (a != "--headless") runnerArgs.push_back(a);
    return sortie::runner::Run_Headless_Command(runnerArgs);
  }
#if SORTIE_WINDOW_FRONT_END
  if (!args.empty() && args[0] == "--screenshot") return sortie::app::Run_Screenshot_Command(args);
  if (Has_Display()) {
    sortie::Log::Set_Echo(true);
    const int code = sortie::app::Run_Window_Command(args);
    // A display that is named but not there is no display: the game (and so
    // ./play) still runs, headless.
    if (code != sortie::app::kNo_Window_Exit_Code) return code;
    sortie::Log::Set_Echo(false);
    return Run_Headless_Instead(args, "No window could be opened");
  }
#else
  if (!args.empty() && args[0] == "--screenshot") {
    std::cerr << "sortie: this build has no window, so no screenshots.\n";
    return 2;
  }
#endif
  return Run_Headless_Instead(args, "No display found");
}
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  sortie::content::Register_Scenes();
  sortie::layers::Register_Collision_Matrix();
#if SORTIE_HAS_SQLITE
  sortie::Install_Sqlite_Store();
#endif
  const int code = Run(args);
  // The scene goes while everything it may touch still exists.
  sortie::Engine::Reset();
  return code;
}
