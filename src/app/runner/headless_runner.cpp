#include "app/runner/headless_runner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner/command_usage.h"
#include "app/runner/game_trace_fields.h"
#include "app/runner/script_player.h"
#include "app/runner/trace_fields.h"
#include "app/runner/ui_trace_fields.h"
#include "game/core/general_settings.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage_location.h"
#include "platform/system/application.h"
#include "platform/system/device.h"
#include "platform/time/time.h"

namespace sortie::runner {
namespace {

// The trace would overwrite the script before it is read, or feed the run
// its own output.
bool Same_File(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error) && !error;
}

}  // namespace

int Run_Headless(const Runner_Options& options) {
  // Bad input is refused before anything runs.
  const std::string sceneName = options.scene.empty()
                                    ? (Scene_Manager::Build_List().empty() ? "" : Scene_Manager::Build_List().front())
                                    : options.scene;
  if (!Scene_Manager::Has(sceneName)) {
    std::cerr << "sortie: unknown scene '" << sceneName << "'. Scenes:";
    for (const auto& name : Scene_Manager::Build_List()) std::cerr << ' ' << name;
    std::cerr << '\n';
    return 2;
  }
  std::vector<Input_Event> events;
  if (!options.inputFile.empty()) {
    std::string error;
    if (!Load_Input_Script(options.inputFile, events, error)) {
      std::cerr << "sortie: " << error << '\n';
      return 2;
    }
  }
  if (!options.inputFile.empty() && !options.traceFile.empty() && options.traceFile != "-" &&
      Same_File(options.inputFile, options.traceFile)) {
    std::cerr << "sortie: --trace names the input script '" << Shorten(options.inputFile)
              << "'; give the trace a file of its own.\n";
    return 2;
  }
  std::ofstream traceFile;
  std::ostream* trace = nullptr;
  if (options.traceFile == "-") {
    trace = &std::cout;
  } else if (!options.traceFile.empty()) {
    traceFile.open(options.traceFile, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      std::cerr << "sortie: cannot write trace '" << Shorten(options.traceFile) << "'.\n";
      return 2;
    }
    trace = &traceFile;
  }
  std::ostream& summary = trace == &std::cout ? std::cerr : std::cout;

  const std::string traceName = options.traceFile == "-" ? std::string("the standard output")
                                                        : Quoted(options.traceFile);
  // A trace that stops being written (a full disk) must not pass for a whole one.
  auto trace_failed = [&] {
    std::cerr << "sortie: writing the trace to " << traceName << " failed (is the disk full?); the run is stopped.\n";
    return 1;
  };

  Register_Game_Trace_Fields();
  Register_UI_Trace_Fields();
  Random::Seed(options.seed);
  if (options.language == "ja") Device::Override_Language(System_Language::Japanese);
  if (options.language == "en") Device::Override_Language(System_Language::English);
  if (!options.dataDir.empty()) Storage_Location::Set_Data_Directory(options.dataDir);
  if (options.novice) General_Settings_CS::Force_Novice_Mode();

  uint64_t logMark = Log::Total_Written();
  const uint64_t errorsBefore = Log::Errors_Written();
  uint64_t dropped = 0;
  Scene_Manager::Load_Scene_Now(sceneName);

  const int64_t frames = Frames_To_Run(options);
  Script_Player script(std::move(events));
  int64_t ran = 0;
  bool quit = false;
  for (int64_t frame = 1; frame <= frames && !quit; ++frame) {
    if (!script.Start_Frame(frame, Time::Unscaled_Time() + options.dt)) quit = true;
    Engine::Run_Frame(options.dt);
    ++ran;
    if (Application::Quit_Requested() && !quit) {
      Engine::Application_Quit();
      quit = true;
    }

    const std::vector<Log_Line> lines = Log::Lines_Since(logMark);
    const uint64_t droppedNow = Log::Dropped_Since(logMark);
    dropped += droppedNow;
    logMark = Log::Total_Written();
    nlohmann::ordered_json logInfo = nlohmann::ordered_json::array();
    nlohmann::ordered_json logWarnings = nlohmann::ordered_json::array();
    nlohmann::ordered_json logErrors = nlohmann::ordered_json::array();
    for (const Log_Line& l : lines) {
      if (l.level == Log_Level::Error) {
        logErrors.push_back(l.text);
      } else if (l.level == Log_Level::Warning) {
        logWarnings.push_back(l.text);
      } else {
        logInfo.push_back(l.text);
      }
    }
    if (trace) {
      nlohmann::ordered_json line;
      line["frame"] = Time::Frame_Count();
      line["time"] = Time::Unscaled_Time();
      line["scaledTime"] = Time::Scaled_Time();
      line["timeScale"] = Time::Time_Scale();
      line["scene"] = Scene_Manager::Active_Scene_Name();
      line["log"] = std::move(logInfo);
      if (!logErrors.empty()) line["errors"] = std::move(logErrors);
      if (!logWarnings.empty()) line["warnings"] = std::move(logWarnings);
      if (droppedNow > 0) line["logDropped"] = droppedNow;
      Trace_Fields::Write(line);
      // Invalid UTF-8 in a name or a log line is replaced, not thrown.
      *trace << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
      if (!*trace) return trace_failed();
    }
  }
  if (trace) {
    trace->flush();
    if (!*trace) return trace_failed();
    if (traceFile.is_open()) {
      traceFile.close();
      if (!traceFile) return trace_failed();
    }
  }
  const uint64_t errors = Log::Errors_Written() - errorsBefore;

  summary << "sortie headless: scene '" << sceneName << "', " << ran << " frames, "
          << Time::Unscaled_Time() << " s (" << Time::Scaled_Time() << " s of game time), now in '"
          << Scene_Manager::Active_Scene_Name() << "', " << errors << " error lines";
  if (dropped > 0) summary << ", " << dropped << " log lines dropped (more than a frame's buffer holds)";
  summary << (quit ? ", the game quit" : "") << ".\n";
  return 0;
}

int Run_Headless_Command(const std::vector<std::string>& args) {
  Parse_Result parsed = Parse_Runner_Options(args);
  if (!parsed.error.empty()) {
    std::cerr << "sortie: " << parsed.error << ".\n" << Headless_Usage();
    return 2;
  }
  if (parsed.options.help) {
    std::cout << Full_Usage();
    return 0;
  }
  return Run_Headless(parsed.options);
}

}  // namespace sortie::runner
