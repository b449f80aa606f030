/*
 * Checks the headless runner from its option, size and script parsers up to whole runs. A run test
 * adds a small scene to a Test_World and passes options to Run_Script, which writes the script,
 * runs it, reads the trace back as one JSON object a frame and deletes both files. The scenes log
 * what they see, so the checks compare log lines with frame numbers. Command tests capture both
 * output streams and look at the exit code: 0 for success, 2 for a refusal before any frame, 1 for
 * a trace that fails while being written.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/runner/headless_runner.h"
#include "app/runner/input_script.h"
#include "app/runner/runner_options.h"
#include "game/core/data_save_manager.h"
#include "game/core/game_controller.h"
#include "game/core/saved_data.h"
#include "game/core/general_settings.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage_location.h"
#include "platform/system/application.h"
#include "platform/system/device.h"
#include "platform/time/time.h"
#include "platform/ui/pointer_trigger.h"
#include "support/hook_recorder.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

using runner::Parse_Runner_Options;

TEST(Runner_Options, GoodCommandLines) {
  // A data directory not made yet, in this run's own temporary folder (a
  // fixed path under /tmp may be anybody's file).
  const std::string dataDir = testing::TempDir() + "runner_options_good/not_made_yet";
  auto r = Parse_Runner_Options({"--scene", "Demo", "--seconds", "2.5", "--dt", "0.02", "--seed", "7", "--lang", "ja",
                                 "--trace", "-", "--data-dir", dataDir});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.scene, "Demo");
  // 2.5 seconds at 0.02 a frame are 125 frames.
  EXPECT_EQ(runner::Frames_To_Run(r.options), 125);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.traceFile, "-");
  // Without --dt a second has 60 frames, so ".5" below gives 30. "1e1" with a step of 0.5 gives 10
  // / 0.5 = 20, which shows that a leading dot and an exponent are both accepted.
  EXPECT_EQ(runner::Frames_To_Run(Parse_Runner_Options({"--seconds", "1"}).options), 60);
  EXPECT_EQ(runner::Frames_To_Run(Parse_Runner_Options({"--frames", "3"}).options), 3);
  EXPECT_EQ(runner::Frames_To_Run(Parse_Runner_Options({"--seconds", ".5"}).options), 30);
  EXPECT_EQ(runner::Frames_To_Run(Parse_Runner_Options({"--seconds", "1e1", "--dt", "0.5"}).options), 20);
  // The largest count an int holds is still accepted; one more is refused in the command line
  // table further down.
  EXPECT_EQ(runner::Frames_To_Run(Parse_Runner_Options({"--frames", "2147483647"}).options), 2147483647);
}

TEST(Runner_Options, BadCommandLinesSayWhatIsWrong) {
  // Each line breaks one rule: an unknown option, a missing value, a number out of range or with
  // text after it, an unsupported language, an empty name, or a length given twice over. Here only
  // the presence of an error counts; the wording is checked with the commands.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},           {"--frames"},        {"--frames", "-1"},  {"--frames", "1x"},
      {"--seconds", "nan"},  {"--dt", "0"},       {"--dt", "2"},       {"--seed", "-3"},
      {"--lang", "fr"},      {"--scene", ""},     {"--frames", "2", "--seconds", "1"}};
  for (const auto& args : bad) EXPECT_NE(Parse_Runner_Options(args).error, "") << args[0];
}

// The window's and the picture's size, shared by every mode that takes it.
TEST(Runner_Options, SizesAreWidthByHeightWithinWhatAWindowCanBe) {
  // 16 and 8192 are inside the range, 15 and 8193 just outside it. A capital X is accepted, but a
  // sign, a third number or a trailing blank is not.
  const struct {
    const char* text;
    int width, height;  // 0: refused
  } cases[] = {{"640x360", 640, 360}, {"16x16", 16, 16},   {"8192X8192", 8192, 8192}, {"15x360", 0, 0},
               {"640x8193", 0, 0},    {"-640x360", 0, 0},  {"640x360x2", 0, 0},       {"640x360 ", 0, 0},
               {"640*360", 0, 0},     {"wide", 0, 0},      {"", 0, 0}};
  for (const auto& c : cases) {
    // No case asks for 7, so a refused text that still wrote to either output would show.
    int width = 7, height = 7;
    const bool ok = runner::Parse_Size(c.text, width, height);
    EXPECT_EQ(ok, c.width != 0) << "'" << c.text << "'";
    EXPECT_EQ(width, ok ? c.width : 7) << "'" << c.text << "': a refused size leaves the old one";
    EXPECT_EQ(height, ok ? c.height : 7) << "'" << c.text << "'";
  }
  EXPECT_EQ(runner::Size_Error("wide"), "--size takes WIDTHxHEIGHT (16..8192), not 'wide'");
}

TEST(Input_Script, ParsesEveryKindOfLineAndNamesTheBadLine) {
  // Eight lines, one of them empty. The empty line gives no event, hence the seven below.
  const std::string good =
      "{\"t\": 0.5, \"stick\": [0.0, -1.0]}\n"
      "{\"t\": 0.5, \"stick\": null}\n"
      "\n"
      "{\"frame\": 3, \"press\": \"fire\"}\n"
      "{\"t\": 3.5, \"release\": \"fire\"}\n"
      "{\"t\": 9, \"click\": \"Select_Button\"}\n"
      "{\"t\": 9.5, \"key\": \"Escape\"}\n"
      "{\"t\": 10, \"app\": \"pause\"}\n";
  auto parsed = runner::Parse_Input_Script(good, "in.jsonl");
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.events.size(), 7u);
  EXPECT_EQ(parsed.events[0].kind, runner::Input_Event::Kind::Stick);
  EXPECT_EQ(parsed.events[0].y, -1.0f);
  // The third event is the line after the empty one, so skipping it must not shift or lose an
  // event.
  EXPECT_EQ(parsed.events[2].frame, 3);
  // The script says "Escape" here and "escape" in a later test; both are taken for the same key.
  EXPECT_EQ(parsed.events[5].key, Key::Escape);

  const std::pair<std::string, std::string> bad[] = {
      {"{\"t\": 1, \"press\": \"fire\"}\nnot json\n", "in.jsonl:2: not valid JSON"},
      {"{\"press\": \"fire\"}", "in.jsonl:1: give \"t\" or \"frame\""},
      {"{\"t\": 1}", "in.jsonl:1: give exactly one"},
      {"{\"t\": 1, \"key\": \"hyper\"}", "in.jsonl:1: unknown key"},
      {"{\"t\": -1, \"press\": \"fire\"}", "in.jsonl:1: \"t\" must be"},
      {"{\"t\": 1, \"app\": \"sleep\"}", "in.jsonl:1: \"app\" must be"},
      {"{\"t\": 1, \"stick\": [1]}", "in.jsonl:1: \"stick\" must be"},
      {"{\"t\": 1, \"press\": \"Fire\"}", "in.jsonl:1: unknown control \"Fire\" (stick, fire, boost, zoom or view)"},
      {"{\"t\": 1, \"release\": \"trigger\"}", "in.jsonl:1: unknown control \"trigger\""},
      {"{\"t\": 1, \"key\": \"" + std::string(500, 'k') + "\"}", "in.jsonl:1: unknown key \"" + std::string(80, 'k') + "...\""}};
  for (const auto& [text, error] : bad) {
    auto r = runner::Parse_Input_Script(text, "in.jsonl");
    EXPECT_EQ(r.error.rfind(error, 0), 0u) << r.error;
    // One bad line discards the events of the good lines too, so a caller never gets half a
    // script.
    EXPECT_TRUE(r.events.empty());
  }
}

// A file of this test's own: test programs of several trees may run at once.
std::string Temp_File(const std::string& name) {
  // There is a current test only while one is running, so call this from a test or its helpers,
  // not from a static initialiser. The same name asked for twice in one test gives the same path.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return ::testing::TempDir() + "/sortie_" + test->name() + "_" + std::to_string(getpid()) + "_" + name;
}

// Element i is line i + 1 of the trace, so frame n is at index n - 1. A line that is not JSON
// throws; a file that cannot be opened gives an empty list.
std::vector<nlohmann::json> Read_Trace(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// A fire control that logs "down" and "up".
void Add_Fire_Scene(Test_World& world) {
  world.Add_Scene("Scripted", [](Scene& s) {
    Game_Object& fire = s.Create_Object("Fire");
    auto& trigger = fire.Add_Component<Pointer_Trigger>();
    trigger.controlName = "fire";
    trigger.onPointerDown = [] { Log::Info("down"); };
    trigger.onPointerUp = [] { Log::Info("up"); };
  });
}

// Takes the options by value and sets both file names itself, so the caller's own are ignored and
// one set of options can be used again. The exit code is checked with EXPECT, since ASSERT cannot
// be used in a function that returns a value, and so the files are removed even after a failed
// run.
std::vector<nlohmann::json> Run_Script(const std::string& script, runner::Runner_Options options) {
  options.inputFile = Temp_File("script.jsonl");
  options.traceFile = Temp_File("trace.jsonl");
  // The stream is a temporary, so the script is flushed and closed before the runner opens it.
  std::ofstream(options.inputFile) << script;
  EXPECT_EQ(runner::Run_Headless(options), 0);
  // The trace must be read before the files are removed below.
  const auto trace = Read_Trace(options.traceFile);
  std::remove(options.inputFile.c_str());
  std::remove(options.traceFile.c_str());
  return trace;
}

TEST(Headless_Runner, RunsAScriptedSceneAndTracesEveryFrame) {
  Test_World world;
  Add_Fire_Scene(world);
  runner::Runner_Options options;
  options.scene = "Scripted";
  options.frames = 6;
  // Frame n ends its step at n / 60 seconds: 0.05 is 3 / 60, so the press lands in frame 3, and
  // frame 6 shows a time of 0.1. The second line names its frame directly.
  const auto trace = Run_Script("{\"t\": 0.05, \"press\": \"fire\"}\n{\"frame\": 5, \"release\": \"fire\"}\n", options);
  ASSERT_EQ(trace.size(), 6u);
  EXPECT_EQ(trace[0]["frame"], 1);
  EXPECT_EQ(trace[0]["scene"], "Scripted");
  EXPECT_EQ(trace[0]["timeScale"], 1.0);
  EXPECT_EQ(trace[2]["log"], nlohmann::json::array({"down"})) << "t = 0.05 is reached in frame 3";
  EXPECT_EQ(trace[4]["log"], nlohmann::json::array({"up"}));
  EXPECT_NEAR(trace[5]["time"].get<double>(), 0.1, 1e-9);
}

// Gives one entry for each matching log line, so an event delivered twice in a frame shows up as a
// repeated number.
std::vector<int64_t> Frames_Logging(const std::vector<nlohmann::json>& trace, const std::string& text) {
  std::vector<int64_t> frames;
  for (const auto& line : trace)
    for (const auto& l : line["log"])
      if (l == text) frames.push_back(line["frame"].get<int64_t>());
  return frames;
}

// A replay may list its lines out of time order, or mix "frame" and "t"
// lines: each still lands in its own frame.
TEST(Headless_Runner, ScriptLinesTakeEffectAtTheirOwnTimeWhateverTheirOrder) {
  Test_World world;
  Add_Fire_Scene(world);
  runner::Runner_Options options;
  options.scene = "Scripted";
  options.frames = 10;
  // By time the lines are: press in frame 2, release at 0.1 (frame 6), press at 0.11 (past 6 / 60,
  // so frame 7), release in frame 8. Taken in the order written, the first release would hold back
  // or misplace the presses.
  const auto trace = Run_Script(
      "{\"t\": 0.1, \"release\": \"fire\"}\n"
      "{\"frame\": 2, \"press\": \"fire\"}\n"
      "{\"frame\": 8, \"release\": \"fire\"}\n"
      "{\"t\": 0.11, \"press\": \"fire\"}\n",
      options);
  ASSERT_EQ(trace.size(), 10u);
  EXPECT_EQ(Frames_Logging(trace, "down"), (std::vector<int64_t>{2, 7}));
  EXPECT_EQ(Frames_Logging(trace, "up"), (std::vector<int64_t>{6, 8})) << "t = 0.1 is reached in frame 6";
}

// Quits in its fifth frame, as the options' Quit does.
class Quits_In_Frame_5 : public Behaviour {
 protected:
  void Update() override {
    if (Time::Frame_Count() == 5) Application::Quit();
  }
};

TEST(Headless_Runner, AppNotificationsReachTheGameAndItsQuitEndsTheRunEarly) {
  Test_World world;
  world.Add_Scene("Controlled", [](Scene& s) {
    Game_Object& controller = s.Create_Object("Controller");
    // The real controller sits beside a recorder that notes the hooks its object receives and a
    // behaviour that ends the run.
    controller.Add_Component<Game_Controller_CS>();
    controller.Add_Component<Hook_Recorder>();
    controller.Add_Component<Quits_In_Frame_5>();
  });
  // The list is shared by all users of the recorder, so entries from an earlier test are dropped
  // first.
  Recorded().clear();
  runner::Runner_Options options;
  options.scene = "Controlled";
  options.frames = 100;
  const auto trace = Run_Script(
      "{\"frame\": 2, \"app\": \"pause\"}\n"
      "{\"frame\": 3, \"app\": \"resume\"}\n"
      "{\"frame\": 4, \"key\": \"escape\"}\n",  // the back key ends nothing
      options);
  // Five lines out of the 100 frames asked for: the frame that quits is still traced, and neither
  // the pause nor the back key before it ended the run.
  EXPECT_EQ(trace.size(), 5u) << "the game quits in the frame it asks to";
  std::vector<std::string> notices;
  // Keeps the three kinds of application notice and passes over the other hooks recorded, so the
  // order of the notices can be compared exactly.
  for (const auto& hook : Recorded())
    if (hook.rfind("Pause", 0) == 0 || hook.rfind("Resume", 0) == 0 || hook.rfind("Quit", 0) == 0)
      notices.push_back(hook);
  EXPECT_EQ(notices, (std::vector<std::string>{"Pause Controller", "Resume Controller", "Quit Controller"}));
}

// Earns a point in each of the frames named, so each save holds another text.
class Point_Earner : public Behaviour {
 public:
  void Update() override {
    // Falls before each of the pauses in frames 3 and 6, so the total is 1 at the first save and 2
    // at the second.
    if (Time::Frame_Count() == 2 || Time::Frame_Count() == 5) ++General_Settings_CS::Current_Score_Record.Total_Points;
  }
};

TEST(Headless_Runner, TheSavedDataFieldHoldsTheTextOfEachSaveInItsFrame) {
  Test_World world;
  world.Add_Scene("Saving", [](Scene& s) {
    Game_Object& o = s.Create_Object("Saver");
    o.Add_Component<Data_Save_Manager_CS>();
    o.Add_Component<Point_Earner>();
  });
  runner::Runner_Options options;
  // Runs on for two frames after the last save, to show that the field does not stay in later
  // lines.
  options.scene = "Saving";
  options.frames = 8;
  const auto trace = Run_Script(
      "{\"frame\": 3, \"app\": \"pause\"}\n"
      "{\"frame\": 4, \"app\": \"resume\"}\n"
      "{\"frame\": 6, \"app\": \"pause\"}\n",
      options);
  ASSERT_EQ(trace.size(), 8u);
  std::map<int64_t, int> pointsSaved;
  for (const auto& line : trace) {
    if (!line.contains("savedData")) continue;
    // Reads the text back with the game's own reader, so the field must hold a whole document and
    // not only something that looks like one.
    const Saved_Data_Reading saved = Read_Saved_Data(line["savedData"].get<std::string>());
    ASSERT_TRUE(saved.ok) << "the field is the document's text";
    pointsSaved[line["frame"].get<int64_t>()] = saved.data.Saved_Score_Record.Total_Points;
  }
  // Comparing the whole map checks both sides at once: a save in another frame would add an entry,
  // and a text taken too early or too late would hold the wrong points.
  EXPECT_EQ(pointsSaved, (std::map<int64_t, int>{{3, 1}, {6, 2}})) << "only frames that saved, each with its text";
  // Index 5 is frame 6, the last save, so the store still holds that text after the run.
  EXPECT_EQ(trace[5]["savedData"], Storage_Location::Store().Get("Saved_Data").value) << "the text as stored";
}

TEST(Headless_Runner, TheSeedAndTheLanguageReachTheGame) {
  Test_World world;
  // The draw is made while the scene is being built, so the seed and the language must be in force
  // before the scene loads, not just before the first frame.
  world.Add_Scene("Draws", [](Scene&) {
    Log::Info(std::to_string(Random::Range_Int(0, 1000000)) +
              (Device::Language() == System_Language::Japanese ? " ja" : " other"));
  });
  // Runs the scene for one frame and returns its first log line, such as a number followed by "
  // ja". The at calls throw if the trace or its log is empty.
  auto first_log = [&](uint32_t seed, const char* language) {
    runner::Runner_Options options;
    options.scene = "Draws";
    options.frames = 1;
    options.seed = seed;
    options.language = language;
    const auto trace = Run_Script("", options);
    // The language override outlives the run, so it is taken back before the next one.
    Device::Override_Language(std::nullopt);
    return trace.at(0)["log"].at(0).get<std::string>();
  };
  const std::string seven = first_log(7, "ja");
  EXPECT_EQ(seven.substr(seven.find(' ')), " ja");
  // Takes the number from the first run and expects it again with the other ending: the language
  // must not use up or change a draw.
  EXPECT_EQ(first_log(7, "en"), seven.substr(0, seven.find(' ')) + " other") << "same seed, same draws";
  // Both draws are fixed by their seeds, so this cannot fail by chance from one run to the next.
  EXPECT_NE(first_log(8, "en"), first_log(7, "en"));
}

// Until the options window exists, --novice is how a player turns the aim
// assist on; the scene sees the option from its first frame.
TEST(Headless_Runner, TheNoviceOptionIsOnFromTheFirstFrame) {
  Test_World world;
  world.Add_Scene("Options", [](Scene&) {
    Log::Info(General_Settings_CS::Current_Option_Data.Novice_Mode ? "novice" : "normal");
  });
  // The run without the option comes first, so its "normal" cannot be owed to a reset after a
  // novice run.
  for (bool novice : {false, true}) {
    auto parsed = Parse_Runner_Options(novice ? std::vector<std::string>{"--scene", "Options", "--frames", "1", "--novice"}
                                              : std::vector<std::string>{"--scene", "Options", "--frames", "1"});
    ASSERT_EQ(parsed.error, "");
    const auto trace = Run_Script("", parsed.options);
    EXPECT_EQ(trace.at(0)["log"].at(0), novice ? "novice" : "normal");
    // The option is written to static settings; without the reset it would still be on for
    // whatever runs next.
    General_Settings_CS::Reset();
  }
}

TEST(Headless_Runner, RefusesAnUnknownSceneOrABadScriptWithExitCodeTwo) {
  Test_World world;
  world.Add_Scene("Known", [](Scene&) {});
  // One set of options is changed step by step, and each step mends the fault before it, so each
  // refusal has a single cause.
  runner::Runner_Options options;
  options.scene = "Unknown";
  EXPECT_EQ(runner::Run_Headless(options), 2);
  options.scene = "Known";
  options.inputFile = ::testing::TempDir() + "/does-not-exist.jsonl";
  EXPECT_EQ(runner::Run_Headless(options), 2);
  options.inputFile = Temp_File("bad.jsonl");
  // The first line is good and the second has no action. The script is read as a whole before the
  // run, so the good line is not played first.
  std::ofstream(options.inputFile) << "{\"t\": 1, \"press\": \"fire\"}\n{\"t\": 2}\n";
  EXPECT_EQ(runner::Run_Headless(options), 2) << "a bad line anywhere in the script";
  std::remove(options.inputFile.c_str());
  // Drops the bad script, which would otherwise be refused before the trace file is looked at.
  options.inputFile.clear();
  options.traceFile = ::testing::TempDir() + "/no-such-folder/trace.jsonl";
  EXPECT_EQ(runner::Run_Headless(options), 2) << "a trace that cannot be written";
  // "Known" was a valid scene in all but the first of these, so an empty name shows that the other
  // faults were found before it was loaded.
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "") << "nothing ran";
  EXPECT_EQ(runner::Run_Headless_Command({"--frames", "x"}), 2);
}

}  // namespace
}  // namespace sortie::test

namespace sortie::test {
namespace {

// What a shell would see of one command: its exit code and the two streams.
struct Command_Run {
  int code;
  std::string out, err;
};

// Goes in by the command line, so parsing, file checks and messages are all included, unlike
// Run_Headless, which starts from parsed options.
Command_Run Run_Command(const std::vector<std::string>& args) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int code = runner::Run_Headless_Command(args);
  std::string out = ::testing::internal::GetCapturedStdout();
  return {code, std::move(out), ::testing::internal::GetCapturedStderr()};
}

// Every way a command line or its files can be wrong: refused before a frame
// runs, with the exit code and a message that says what to change.
TEST(Headless_Runner, RefusesBadCommandLinesAndFilesWithAReason) {
  Test_World world;
  world.Add_Scene("Known", [](Scene&) {});
  // A folder to be named where a script file is expected.
  const std::string dir = Temp_File("folder");
  ::mkdir(dir.c_str(), 0700);
  const std::string big = Temp_File("big.jsonl");
  std::ofstream(big).close();
  // Stretches the empty file to 65 MiB without writing any data: one more than the limit of 64, at
  // next to no cost in time or disk space.
  ASSERT_EQ(::truncate(big.c_str(), off_t(65) << 20), 0);
  const std::string misspelt = Temp_File("misspelt.jsonl");
  std::ofstream(misspelt) << "{\"t\": 1, \"press\": \"fire\"}\n{\"t\": 2, \"release\": \"fier\"}\n";
  const std::string longLine = Temp_File("long.jsonl");
  // 5000 letters in one value put the line over the limit of 4096 bytes, while the file as a whole
  // stays small.
  std::ofstream(longLine) << "{\"t\": 1, \"click\": \"" << std::string(5000, 'x') << "\"}\n";
  const std::string script = Temp_File("script.jsonl");
  std::ofstream(script) << "{\"t\": 1, \"press\": \"fire\"}\n";
  // Long enough to show whether an option's name is cut before it goes into a message.
  const std::string longName(300, 'q');

  // Numbers are taken strictly: no leading blank, no plus sign, no hexadecimal. 1e10 seconds are
  // 6e11 frames, far above the limit. /dev/zero has no end, so it must be refused by its kind, not
  // by reading it. The script serves as a data directory too, since a plain file can neither be
  // one nor contain one. /dev/full can be opened but fails on writing, so only that case has begun
  // its run and exits with 1.
  const struct {
    std::vector<std::string> args;
    int code;
    std::string message;
  } cases[] = {
      {{"--frames", " 3"}, 2, "--frames needs a whole number"},
      {{"--frames", "+3"}, 2, "--frames needs a whole number"},
      {{"--frames", "0x10"}, 2, "--frames needs a whole number"},
      {{"--frames", "2147483648"}, 2, "--frames needs a whole number of frames from 0 to 2147483647"},
      {{"--frames", "99999999999999999999"}, 2, "--frames needs a whole number"},
      {{"--seconds", "1e10"}, 2, "--seconds gives more than 2147483647 frames"},
      {{"--seconds", "1e300"}, 2, "--seconds gives more than"},
      {{"--seconds", " 1"}, 2, "--seconds needs a number"},
      {{"--seconds", "+1"}, 2, "--seconds needs a number"},
      {{"--seconds", "0x1p3"}, 2, "--seconds needs a number"},
      {{"--seconds", "inf"}, 2, "--seconds needs a number"},
      {{"--seconds", "1e"}, 2, "--seconds needs a number"},
      {{"--dt", " 0.02"}, 2, "--dt needs a frame step"},
      {{"--dt", "1e400"}, 2, "--dt needs a frame step"},
      {{"--seed", "+1"}, 2, "--seed needs a whole number"},
      {{"--trace", "--frames", "3"}, 2, "--trace needs a file"},
      {{"--input", "--novice"}, 2, "--input needs a file"},
      {{"--bot", "loop"}, 2, "--bot needs hunt or dive"},
      {{"--bot"}, 2, "--bot needs hunt or dive"},
      {{"--scene", "--frames", "3"}, 2, "--scene needs a scene name"},
      {{"--" + longName}, 2, "unknown option '--qqqq"},
      {{"--scene", "Known", "--input", dir}, 2, "is not a file but a folder"},
      {{"--scene", "Known", "--input", "/dev/zero"}, 2, "input script '/dev/zero' is not a file"},
      {{"--scene", "Known", "--input", big}, 2, "is larger than 64 MiB"},
      {{"--scene", "Known", "--input", misspelt}, 2, "misspelt.jsonl:2: unknown control \"fier\""},
      {{"--scene", "Known", "--input", longLine}, 2, "long.jsonl:1: a line longer than 4096 bytes"},
      {{"--scene", "Known", "--input", script, "--trace", script}, 2, "--trace names the input script"},
      {{"--scene", "Known", "--data-dir", script}, 2, "is not a directory"},
      {{"--scene", "Known", "--data-dir", script + "/saves/sortie"}, 2, "cannot be made: '" + script + "' is not a directory"},
      {{"--scene", "Known", "--frames", "60", "--trace", "/dev/full"}, 1, "writing the trace to '/dev/full' failed"},
  };
  for (const auto& c : cases) {
    const Command_Run run = Run_Command(c.args);
    EXPECT_EQ(run.code, c.code) << c.message;
    // The text may stand anywhere in the output, as paths come before or after it.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_LT(run.err.size(), 600u) << "names in messages are cut: " << run.err;
  }
  // Opening a trace for writing empties the file, so the comparison of the two names has to come
  // before that; reading the script back proves that it did.
  std::stringstream kept;
  kept << std::ifstream(script).rdbuf();
  EXPECT_EQ(kept.str(), "{\"t\": 1, \"press\": \"fire\"}\n") << "the script named as its own trace is left as it was";
  for (const auto& f : {big, misspelt, longLine, script}) std::remove(f.c_str());
  ::rmdir(dir.c_str());
}

TEST(Headless_Runner, HelpShowsEveryModeAndRunsNothing) {
  Test_World world;
  world.Add_Scene("Known", [](Scene&) { Log::Info("loaded"); });
  for (const char* help : {"--help", "-h"}) {
    // Help comes last, after a scene that could be run, and still takes over the whole command
    // line.
    const Command_Run run = Run_Command({"--scene", "Known", help});
    EXPECT_EQ(run.code, 0);
    for (const char* part : {"sortie --headless", "--novice", "--bot hunt|dive", "sortie --screenshot",
                             "usage: sortie [--scene NAME]", "sortie --export-save FILE", "sortie --import-save FILE",
                             "sortie --check-missions DIR"})
      EXPECT_NE(run.out.find(part), std::string::npos) << part << " in\n" << run.out;
  }
  // The scene logs when it is built, so silence means that it was not even loaded.
  EXPECT_FALSE(world.Log_Contains("loaded"));
}

// A bot may pipe its script in: a FIFO is read to its end like a file.
TEST(Headless_Runner, ReadsItsScriptFromAPipe) {
  Test_World world;
  Add_Fire_Scene(world);
  const std::string fifo = Temp_File("script.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for writing blocks until someone opens it for reading, so the writer needs a
  // thread of its own; in this one it would wait for a runner that has not started.
  std::thread writer([&] { std::ofstream(fifo) << "{\"frame\": 2, \"press\": \"fire\"}\n"; });
  runner::Runner_Options options;
  options.scene = "Scripted";
  options.frames = 3;
  options.inputFile = fifo;
  options.traceFile = Temp_File("trace.jsonl");
  EXPECT_EQ(runner::Run_Headless(options), 0);
  // The writer can finish only once the runner has opened the pipe, so it is joined after the run
  // and before the path is removed.
  writer.join();
  EXPECT_EQ(Frames_Logging(Read_Trace(options.traceFile), "down"), (std::vector<int64_t>{2}));
  std::remove(options.traceFile.c_str());
  std::remove(fifo.c_str());
}

// A frame that writes more than the log keeps loses its oldest lines: the
// trace and the summary say how many, and every error still counts.
TEST(Headless_Runner, ATraceSaysHowManyLogLinesAFrameLost) {
  Test_World world;
  world.Add_Scene("Chatty", [](Scene& s) {
    struct Chatty : Behaviour {
      void Update() override {
        if (Time::Frame_Count() != 2) return;
        // Written first, so it is among the oldest lines and is lost when the log overflows. With
        // the 20000 that follow, the frame writes 20001 lines.
        Log::Error("first of many");
        for (int i = 0; i < 20000; ++i) Log::Info("line " + std::to_string(i));
      }
    };
    s.Create_Object("Chatty").Add_Component<Chatty>();
  });
  // The scene logs an error on purpose, and the world is told so before the run.
  world.Expect_Errors();
  runner::Runner_Options options;
  options.scene = "Chatty";
  options.frames = 3;
  ::testing::internal::CaptureStdout();
  const auto trace = Run_Script("", options);
  const std::string summary = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(trace.size(), 3u);
  // Frames that lost nothing have no such key. The third frame is checked as well, so the count
  // must not carry over from the second.
  EXPECT_FALSE(trace[0].contains("logDropped"));
  ASSERT_TRUE(trace[1].contains("logDropped"));
  const auto dropped = trace[1]["logDropped"].get<size_t>();
  EXPECT_GT(dropped, 0u);
  // Each line is either kept in "log", kept in "errors" or counted as dropped, whatever the log's
  // size. "errors" is read with an empty default, since the frame's only error is one of the lost
  // lines.
  EXPECT_EQ(trace[1]["log"].size() + trace[1].value("errors", nlohmann::json::array()).size() + dropped, 20001u);
  EXPECT_EQ(trace[1]["log"].back(), "line 19999") << "the newest lines are kept";
  EXPECT_NE(summary.find(std::to_string(dropped) + " log lines dropped"), std::string::npos) << summary;
  // Errors are therefore counted as they are written, not from the lines still kept at the end of
  // the frame.
  EXPECT_NE(summary.find("1 error lines"), std::string::npos) << "the lost error still counts: " << summary;
  EXPECT_FALSE(trace[2].contains("logDropped"));
}

// A log line that is not UTF-8 (a name read from a damaged file) is written
// with replacement characters instead of stopping the run.
TEST(Headless_Runner, ALogLineThatIsNotUtf8DoesNotStopTheTrace) {
  Test_World world;
  // The bytes FF and FE occur nowhere in valid UTF-8. By default the JSON library throws when it
  // writes such a string, which would end the run in its first frame.
  world.Add_Scene("Bytes", [](Scene&) { Log::Info(std::string("bad \xff\xfe name")); });
  runner::Runner_Options options;
  options.scene = "Bytes";
  options.frames = 2;
  const auto trace = Run_Script("", options);
  // Both frames must be there: the line is logged in the first, and the run has to go on after it.
  ASSERT_EQ(trace.size(), 2u);
  // Compares only the part before the bad bytes, which leaves open how many replacement characters
  // stand for them.
  EXPECT_EQ(trace[0]["log"][0].get<std::string>().rfind("bad ", 0), 0u);
}

}  // namespace
}  // namespace sortie::test
