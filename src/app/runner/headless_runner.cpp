#include "app/runner/headless_runner.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner/game_trace_fields.h"
#include "app/runner/script_player.h"
#include "app/runner/trace_fields.h"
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
  std::ofstream traceFile;
  std::ostream* trace = nullptr;
  if (options.traceFile == "-") {
    trace = &std::cout;
  } else if (!options.traceFile.empty()) {
    traceFile.open(options.traceFile, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      std::cerr << "sortie: cannot write trace '" << options.traceFile << "'.\n";
      return 2;
    }
    trace = &traceFile;
  }
  std::ostream& summary = trace == &std::cout ? std::cerr : std::cout;

  Register_Game_Trace_Fields();
  Random::Seed(options.seed);
  if (options.language == "ja") Device::Override_Language(System_Language::Japanese);
  if (options.language == "en") Device::Override_Language(System_Language::English);
  if (!options.dataDir.empty()) Storage_Location::Set_Data_Directory(options.dataDir);
  if (options.novice) General_Settings_CS::Current_Option_Data.Novice_Mode = true;

  uint64_t logMark = Log::Total_Written();
  Scene_Manager::Load_Scene_Now(sceneName);

  const int64_t frames = Frames_To_Run(options);
  Script_Player script(std::move(events));
  int64_t ran = 0;
  int errors = 0;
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
    logMark = Log::Total_Written();
    nlohmann::ordered_json logInfo = nlohmann::ordered_json::array();
    nlohmann::ordered_json logErrors = nlohmann::ordered_json::array();
    for (const Log_Line& l : lines) {
      if (l.level == Log_Level::Error) {
        logErrors.push_back(l.text);
        ++errors;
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
      Trace_Fields::Write(line);
      *trace << line.dump() << '\n';
    }
  }
  if (trace) trace->flush();

  summary << "sortie headless: scene '" << sceneName << "', " << ran << " frames, "
          << Time::Unscaled_Time() << " s (" << Time::Scaled_Time() << " s of game time), now in '"
          << Scene_Manager::Active_Scene_Name() << "', " << errors << " error lines"
          << (quit ? ", the game quit" : "") << ".\n";
  return 0;
}

int Run_Headless_Command(const std::vector<std::string>& args) {
  Parse_Result parsed = Parse_Runner_Options(args);
  if (!parsed.error.empty()) {
    std::cerr << "sortie: " << parsed.error << ".\n"
              << "usage: sortie --headless [--scene NAME] [--frames N | --seconds S] [--dt SECONDS] [--seed N]\n"
                 "                        [--input FILE] [--trace FILE|-] [--lang en|ja] [--data-dir DIR]\n";
    return 2;
  }
  return Run_Headless(parsed.options);
}

}  // namespace sortie::runner
