// The desktop game as a player hears it. Each case runs the game in its
// window for a few seconds of Mission_01 with OpenAL writing its mix to a
// wave file (OpenAL Soft's wave output, chosen by ALSOFT_DRIVERS and a
// config file named by ALSOFT_CONF), then reads what came out. The runs go
// side by side, each on a virtual X server of its own, so the whole test
// takes about one run's time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "audio_device/wave_file.h"

namespace sortie::test {
namespace {

namespace fs = std::filesystem;

constexpr double kQuit_At = 3.5;  // seconds of game time each window run lasts

struct Game_Run {
  std::string name;
  std::vector<const char*> switchedOff;  // option toggles clicked off before the run
  std::string script;                    // the window's input lines
  bool device = true;                    // false: the wave output is given no file and cannot open
  // Filled in by the run.
  int code = -1;
  std::string err = {};
  Wave wave = {};
};

std::string Read_Text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write_Text(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

int Exit_Code(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

class Window_Sound : public ::testing::Test {
 protected:
  static fs::path root;
  static std::vector<Game_Run> runs;
  static std::string setupError;

  static const Game_Run& Find(const std::string& name) {
    for (const Game_Run& r : runs)
      if (r.name == name) return r;
    throw std::logic_error("no run " + name);
  }

  // The options are switched off the way a player does it, by clicks on the
  // options window of a mission, here through the headless runner; the save
  // it leaves is the window run's data folder.
  static bool Switch_Off(const Game_Run& run, const fs::path& dataDir) {
    std::string script = "{\"t\": 0.2, \"click\": \"Options_Button\"}\n";
    double t = 0.3;
    for (const char* toggle : run.switchedOff) {
      script += "{\"t\": " + std::to_string(t) + ", \"click\": \"" + toggle + "\"}\n";
      t += 0.1;
    }
    script += "{\"t\": " + std::to_string(t) + ", \"click\": \"Close_Button\"}\n";
    const fs::path scriptFile = root / (run.name + "_options.jsonl"), trace = root / (run.name + "_options_trace.jsonl");
    Write_Text(scriptFile, script);
    const std::string command = std::string(SORTIE_PROGRAM) + " --headless --scene Mission_01 --seconds 1 --data-dir " +
                                dataDir.string() + " --input " + scriptFile.string() + " --trace " + trace.string() +
                                " >/dev/null 2>&1";
    if (Exit_Code(std::system(command.c_str())) != 0) {
      setupError = "the headless run that switches the options off failed: " + command;
      return false;
    }
    std::ifstream in(trace);
    std::string line, last;
    while (std::getline(in, line))
      if (!line.empty()) last = line;
    const nlohmann::json frame = nlohmann::json::parse(last, nullptr, false);
    const nlohmann::json options = frame.is_object() ? frame.value("options", nlohmann::json()) : nlohmann::json();
    for (const char* toggle : run.switchedOff) {
      const char* field = std::string(toggle) == "BGM_Toggle" ? "Enable_BGM" : "Enable_Sound";
      if (!options.is_object() || options.value(field, true)) {
        setupError = std::string("clicking ") + toggle + " did not switch " + field + " off: " + last.substr(0, 400);
        return false;
      }
    }
    return true;
  }

  static void SetUpTestSuite() {
    root = fs::temp_directory_path() / ("sortie_window_sound_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const std::string quit = "{\"t\": " + std::to_string(kQuit_At) + ", \"app\": \"quit\"}\n";
    runs = {
        {"all_on", {}, "{\"t\": 1.5, \"press\": \"fire\"}\n" + quit},
        {"music_off", {"BGM_Toggle"}, "{\"t\": 2.5, \"press\": \"fire\"}\n" + quit},
        {"all_off", {"BGM_Toggle", "Sound_Toggle"}, "{\"t\": 1.5, \"press\": \"fire\"}\n" + quit},
        {"no_device", {}, "{\"t\": 0.5, \"press\": \"fire\"}\n{\"t\": 1.0, \"app\": \"quit\"}\n", false},
    };
    std::vector<std::string> commands;
    // Display numbers of this test's own (the render tests search from 100..899).
    const int display = 1000 + int(::getpid() % 500) * 8;
    for (Game_Run& run : runs) {
      const fs::path dataDir = root / (run.name + "_data"), wave = root / (run.name + ".wav");
      const fs::path config = root / (run.name + ".conf"), script = root / (run.name + ".jsonl");
      fs::create_directories(dataDir);
      if (!run.switchedOff.empty() && !Switch_Off(run, dataDir)) return;
      Write_Text(config, "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n[wave]\nfile = " +
                             (run.device ? wave.string() : std::string()) + "\n");
      Write_Text(script, run.script);
      commands.push_back(std::string(SORTIE_XVFB_RUN) + " -a -n " + std::to_string(display + 2 * int(commands.size())) +
                         " -s '-screen 0 640x480x24' env ALSOFT_DRIVERS=wave ALSOFT_CONF=" + config.string() + " " +
                         SORTIE_PROGRAM +
                         " --scene Mission_01 --size 320x180 --data-dir " + dataDir.string() + " --input " +
                         script.string() + " >/dev/null 2>" + (root / (run.name + ".err")).string());
    }
    std::vector<std::thread> threads;
    for (size_t i = 0; i < runs.size(); ++i)
      threads.emplace_back([&, i] { runs[i].code = Exit_Code(std::system(commands[i].c_str())); });
    for (std::thread& t : threads) t.join();
    for (Game_Run& run : runs) {
      run.err = Read_Text(root / (run.name + ".err"));
      if (run.device) run.wave = Read_Wave((root / (run.name + ".wav")).string());
    }
  }

  static void TearDownTestSuite() {
    if (!root.empty()) fs::remove_all(root);
  }

  void SetUp() override { ASSERT_EQ(setupError, ""); }

  // The run's sound from game time `from` to `to`. The wave begins when the
  // device opens, before the scene has loaded, and ends as the game quits;
  // the quit's game time is known, so times are counted back from the end.
  static double Game_Rms(const Game_Run& run, double from, double to) {
    const double shift = run.wave.Seconds() - kQuit_At;
    return run.wave.Rms(from + shift, to + shift);
  }
  static double Game_Change(const Game_Run& run, double from, double to) {
    const double shift = run.wave.Seconds() - kQuit_At;
    return run.wave.Rms_Of_Change(from + shift, to + shift);
  }

  static void Expect_Heard_Run(const Game_Run& run) {
    EXPECT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.wave.error, "") << run.err;
    EXPECT_NE(run.err.find("Sound plays on '"), std::string::npos) << run.err;
    EXPECT_GT(run.wave.Seconds(), kQuit_At) << "the mix is written as it is heard, from the device's opening";
  }
};

fs::path Window_Sound::root;
std::vector<Game_Run> Window_Sound::runs;
std::string Window_Sound::setupError;

// Heard: full scale is 1, so 0.02 is about -34 dB. Silent: below -60 dB
// (the options' off is -80 dB, well under one step of a 16-bit sample).
constexpr double kHeard = 0.02;
constexpr double kSilent = 0.001;

TEST_F(Window_Sound, AMissionIsHeardThroughTheDeviceOnceItHasFadedIn) {
  const Game_Run& run = Find("all_on");
  Expect_Heard_Run(run);
  const double early = Game_Rms(run, 0.0, 0.1), playing = Game_Rms(run, 1.6, 3.3);
  EXPECT_GT(playing, kHeard) << "RMS after the fade-in, guns firing";
  EXPECT_LT(early, playing / 4) << "the scene fades in from silence";
  std::printf("all on: RMS %.4f in the first 0.1 s, %.4f from 1.6 s to 3.3 s with the guns\n", early, playing);
}

// The engine hums; the guns crack, so they show in the sample-to-sample
// change far more than in the loudness.
TEST_F(Window_Sound, TheEngineIsHeardAndTheGunsOverIt) {
  const Game_Run& run = Find("music_off");
  Expect_Heard_Run(run);
  const double engine = Game_Rms(run, 1.6, 2.4), guns = Game_Rms(run, 2.7, 3.3);
  const double engineChange = Game_Change(run, 1.6, 2.4), gunsChange = Game_Change(run, 2.7, 3.3);
  EXPECT_GT(engine, kHeard) << "the engine alone, music off";
  EXPECT_GT(guns, engine) << "the guns add to the engine";
  EXPECT_GT(gunsChange, 3 * engineChange) << "the guns' crack";
  std::printf("music off: RMS %.4f of the engine, %.4f with the guns; of the change %.4f and %.4f\n", engine, guns,
              engineChange, gunsChange);
}

TEST_F(Window_Sound, MusicAndEffectsSwitchedOffAreSilent) {
  const Game_Run& run = Find("all_off");
  Expect_Heard_Run(run);
  const double rest = Game_Rms(run, 1.2, 3.3);
  EXPECT_LT(rest, kSilent) << "RMS after the fade-in, guns firing, both options off";
  std::printf("all off: RMS %.6f from 1.2 s to 3.3 s with the guns\n", rest);
}

// The headless runner keeps the null backend: it runs faster than real
// time, and a server has no one to hear it.
TEST_F(Window_Sound, TheHeadlessRunnerOpensNoDevice) {
  const fs::path wave = root / "headless.wav", config = root / "headless.conf", data = root / "headless_data";
  fs::create_directories(data);
  Write_Text(config, "[wave]\nfile = " + wave.string() + "\n");
  const std::string command = "env ALSOFT_DRIVERS=wave ALSOFT_CONF=" + config.string() + " " + SORTIE_PROGRAM +
                              " --headless --scene Mission_01 --seconds 1 --data-dir " + data.string() + " >/dev/null 2>&1";
  EXPECT_EQ(Exit_Code(std::system(command.c_str())), 0);
  EXPECT_FALSE(fs::exists(wave));
}

TEST_F(Window_Sound, WithoutADeviceTheGameSaysSoOnceAndPlaysOnSilently) {
  const Game_Run& run = Find("no_device");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Count(run.err, "No sound device could be opened: the game runs without sound."), 1u) << run.err;
  EXPECT_EQ(Count(run.err, "without sound"), 1u) << "one line, not one per sound: " << run.err;
  EXPECT_EQ(run.err.find("Sound plays on"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(root / "no_device_data" / "sortie.sqlite3")) << "the sortie ran to its quit and saved";
}

}  // namespace
}  // namespace sortie::test
