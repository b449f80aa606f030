/*
 * Steps a scene through a set number of fixed-length frames and can write one JSON line for each.
 * The request is checked first, then the game-wide settings are made, then the scene is loaded, so
 * bad input ends the run before the game is touched. In the loop the script and the bot act first,
 * the engine runs the frame, and the log and the registered fields are read back into the trace
 * line. Run_Setup carries the script and the open trace through these steps. The exit code is 0
 * for a finished run, 1 for a failed trace and 2 for refused input.
 */
#include "app/runner/headless_runner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner/bot_pilot.h"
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
  // Catches one file under two names, such as a link. It fails for a file that does not exist yet,
  // and then the resolved paths are compared instead; the error_code forms report this without
  // throwing.
  if (std::filesystem::equivalent(a, b, error)) return true;
  return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error) && !error;
}

// What a run needs before its first frame, with every bad input found here.
struct Run_Setup {
  std::string sceneName;
  std::vector<Input_Event> events;
  std::ofstream traceFile;
  std::ostream* trace = nullptr;  // none, the file or the standard output
  std::string traceName;          // for messages
};

// Refuses a bad scene, script or trace with one message (exit code 2);
// 0 when the run can start.
int Prepare_Run(const Runner_Options& options, Run_Setup& setup) {
  const std::vector<std::string>& scenes = Scene_Manager::Build_List();
  // Without a scene option the first scene of the build list is run.
  setup.sceneName = options.scene.empty() ? (scenes.empty() ? "" : scenes.front()) : options.scene;
  if (!Scene_Manager::Has(setup.sceneName)) {
    std::cerr << "sortie: unknown scene '" << setup.sceneName << "'. Scenes:";
    for (const auto& name : scenes) std::cerr << ' ' << name;
    std::cerr << '\n';
    return 2;
  }
  if (!options.inputFile.empty()) {
    std::string error;
    if (!Load_Input_Script(options.inputFile, setup.events, error)) {
      std::cerr << "sortie: " << error << '\n';
      return 2;
    }
  }
  // This must come before the trace is opened, because opening truncates the file. "-" means the
  // standard output and is not compared as a path.
  if (!options.inputFile.empty() && !options.traceFile.empty() && options.traceFile != "-" &&
      Same_File(options.inputFile, options.traceFile)) {
    std::cerr << "sortie: --trace names the input script '" << Shorten(options.inputFile)
              << "'; give the trace a file of its own.\n";
    return 2;
  }
  if (options.traceFile == "-") {
    setup.trace = &std::cout;
    setup.traceName = "the standard output";
  } else if (!options.traceFile.empty()) {
    // Opened as the last step, so a run refused for its scene or script leaves an existing trace
    // as it was. Binary mode keeps line ends the same on Windows.
    setup.traceFile.open(options.traceFile, std::ios::binary | std::ios::trunc);
    if (!setup.traceFile) {
      std::cerr << "sortie: cannot write trace '" << Shorten(options.traceFile) << "'.\n";
      return 2;
    }
    // Points into setup itself, so a Run_Setup must not be moved once it is prepared; it is passed
    // by reference for that reason.
    setup.trace = &setup.traceFile;
    setup.traceName = Quoted(options.traceFile);
  }
  return 0;
}

// The game-wide settings a run's options choose, before the scene loads.
void Configure_Game(const Runner_Options& options) {
  Register_Game_Trace_Fields();
  Register_UI_Trace_Fields();
  // Seeded before the scene loads, so random draws made while loading repeat from run to run as
  // well.
  Random::Seed(options.seed);
  if (options.language == "ja") Device::Override_Language(System_Language::Japanese);
  if (options.language == "en") Device::Override_Language(System_Language::English);
  if (!options.dataDir.empty()) Storage_Location::Set_Data_Directory(options.dataDir);
  if (options.novice) General_Settings_CS::Force_Novice_Mode();
}

// The log lines of one frame, by level, and how many did not fit its buffer.
struct Frame_Log {
  nlohmann::ordered_json info = nlohmann::ordered_json::array();
  nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
  nlohmann::ordered_json errors = nlohmann::ordered_json::array();
  uint64_t dropped = 0;
};

Frame_Log Take_Frame_Log(uint64_t& logMark) {
  Frame_Log log;
  for (const Log_Line& l : Log::Lines_Since(logMark)) {
    if (l.level == Log_Level::Error) {
      log.errors.push_back(l.text);
    } else if (l.level == Log_Level::Warning) {
      log.warnings.push_back(l.text);
    } else {
      log.info.push_back(l.text);
    }
  }
  // Must be read with the old mark; after the next line moves it, the lines dropped in this frame
  // could no longer be counted.
  log.dropped = Log::Dropped_Since(logMark);
  logMark = Log::Total_Written();
  return log;
}

nlohmann::ordered_json Trace_Line(Frame_Log log) {
  nlohmann::ordered_json line;
  line["frame"] = Time::Frame_Count();
  line["time"] = Time::Unscaled_Time();
  line["scaledTime"] = Time::Scaled_Time();
  line["timeScale"] = Time::Time_Scale();
  line["scene"] = Scene_Manager::Active_Scene_Name();
  line["log"] = std::move(log.info);
  // Errors, warnings and the dropped count get a key only when there are some, while "log" is
  // present even when empty.
  if (!log.errors.empty()) line["errors"] = std::move(log.errors);
  if (!log.warnings.empty()) line["warnings"] = std::move(log.warnings);
  if (log.dropped > 0) line["logDropped"] = log.dropped;
  Trace_Fields::Write(line);
  return line;
}

// A trace that stops being written (a full disk) must not pass for a whole one.
int Trace_Failed(const Run_Setup& setup) {
  std::cerr << "sortie: writing the trace to " << setup.traceName
            << " failed (is the disk full?); the run is stopped.\n";
  return 1;
}

bool Finish_Trace(Run_Setup& setup) {
  if (!setup.trace) return true;
  setup.trace->flush();
  if (!*setup.trace) return false;
  if (setup.traceFile.is_open()) setup.traceFile.close();
  // Closing writes what is still buffered and sets the fail state if that does not work, so the
  // test comes after it. For the standard output the file was not opened and the test passes.
  return !setup.traceFile.fail();
}

}  // namespace

int Run_Headless(const Runner_Options& options) {
  Run_Setup setup;
  if (const int refused = Prepare_Run(options, setup); refused != 0) return refused;
  // With the trace on the standard output the summary goes to the error stream, so that the output
  // holds JSON lines alone.
  std::ostream& summary = setup.trace == &std::cout ? std::cerr : std::cout;
  Configure_Game(options);

  // Both counts are taken before the scene loads, so what loading logs appears in the first
  // frame's line and its errors count in the summary.
  uint64_t logMark = Log::Total_Written();
  const uint64_t errorsBefore = Log::Errors_Written();
  uint64_t dropped = 0;
  Scene_Manager::Load_Scene_Now(setup.sceneName);

  const int64_t frames = Frames_To_Run(options);
  Script_Player script(std::move(setup.events));
  std::optional<Bot_Pilot> bot;
  if (Bot_Mode mode; Parse_Bot_Mode(options.bot, mode)) bot.emplace(mode);
  int64_t ran = 0;
  bool quit = false;
  for (int64_t frame = 1; frame <= frames && !quit; ++frame) {
    // The clock still shows the previous frame, so the step is added: at 1/60 s, frame 3 is given
    // 2/60 + 1/60 = 0.05. A quit from the script does not cut the frame short; it is still run and
    // traced, and the loop ends after it.
    if (!script.Start_Frame(frame, Time::Unscaled_Time() + options.dt)) quit = true;
    if (bot) bot->Fly(float(options.dt));
    Engine::Run_Frame(options.dt);
    ++ran;
    // Skipped if the script has already ended the run in this frame.
    if (Application::Quit_Requested() && !quit) {
      Engine::Application_Quit();
      quit = true;
    }
    // Taken even without a trace, because the summary needs the dropped count.
    Frame_Log log = Take_Frame_Log(logMark);
    dropped += log.dropped;
    if (!setup.trace) continue;
    // Invalid UTF-8 in a name or a log line is replaced, not thrown.
    *setup.trace << Trace_Line(std::move(log)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                 << '\n';
    // Tested after each line, so a long run stops soon after the disk fills.
    if (!*setup.trace) return Trace_Failed(setup);
  }
  if (!Finish_Trace(setup)) return Trace_Failed(setup);

  const uint64_t errors = Log::Errors_Written() - errorsBefore;
  summary << "sortie headless: scene '" << setup.sceneName << "', " << ran << " frames, " << Time::Unscaled_Time()
          << " s (" << Time::Scaled_Time() << " s of game time), now in '" << Scene_Manager::Active_Scene_Name()
          << "', " << errors << " error lines";
  if (dropped > 0) summary << ", " << dropped << " log lines dropped (more than a frame's buffer holds)";
  summary << (quit ? ", the game quit" : "") << ".\n";
  // Logged errors are counted in the summary but do not change the exit code.
  return 0;
}

int Run_Headless_Command(const std::vector<std::string>& args) {
  Parse_Result parsed = Parse_Runner_Options(args);
  // An error is reported before help is considered, so a command line with both ends with 2.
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
