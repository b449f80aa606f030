// Sortie: the program. With a display it opens the game in a window; without
// one, or with --headless, it runs the headless runner.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/runner/headless_runner.h"
#include "content/scene_list.h"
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

int Run(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "--headless") {
    return sortie::runner::Run_Headless_Command({args.begin() + 1, args.end()});
  }
#if SORTIE_WINDOW_FRONT_END
  if (!args.empty() && args[0] == "--screenshot") return sortie::app::Run_Screenshot_Command(args);
  if (Has_Display()) {
    sortie::Log::Set_Echo(true);
    const int code = sortie::app::Run_Window_Command(args);
    // A display that is named but not there is no display: plain `sortie`
    // (and so ./play) still runs, headless.
    if (code != sortie::app::kNo_Window_Exit_Code || !args.empty()) return code;
    sortie::Log::Set_Echo(false);
    std::cout << "No window could be opened: running the headless runner on the default scene for ten seconds.\n";
    return sortie::runner::Run_Headless_Command({});
  }
#endif
  if (!args.empty()) {
    std::cerr << "sortie: unknown option '" << args[0] << "'.\n"
              << "usage: sortie [--headless ...] [--screenshot FILE.png ...]\n";
    return 2;
  }
  std::cout << "No display found: running the headless runner on the default scene for ten seconds.\n";
  return sortie::runner::Run_Headless_Command({});
}
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  sortie::content::Register_Scenes();
#if SORTIE_HAS_SQLITE
  sortie::Install_Sqlite_Store();
#endif
  const int code = Run(args);
  // The scene goes while everything it may touch still exists.
  sortie::Engine::Reset();
  return code;
}
