// The desktop frame loop in a real window: it stops when the game quits,
// tells the game it is quitting, and paces frames to the target frame rate.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/window_app.h"
#include "platform/object/game_object.h"
#include "platform/system/application.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

struct Loop_Record {
  int frames = 0;
  int quitNotices = 0;
  std::chrono::steady_clock::time_point first, last;  // wall clock at the first and last frame
};

// Counts frames and asks to quit after a number of them.
class Quit_After final : public Behaviour {
 public:
  Loop_Record* record = nullptr;
  int frames = 10;
  int targetFrameRate = -1;

  void Start() override {
    Application::Set_VSync_Count(0);
    Application::Set_Target_Frame_Rate(targetFrameRate);
  }
  void Update() override {
    const auto now = std::chrono::steady_clock::now();
    if (record->frames == 0) record->first = now;
    record->last = now;
    if (++record->frames == frames) Application::Quit();
  }
  void On_Application_Quit() override { ++record->quitNotices; }
};

class Window_Loop : public ::testing::Test {
 protected:
  int Run(int frames, int targetFrameRate, const std::string& inputFile = "") {
    world.Add_Scene("Loop_Test", [=, this](Scene& s) {
      Quit_After& q = s.Create_Object("Quitter").Add_Component<Quit_After>();
      q.record = &record;
      q.frames = frames;
      q.targetFrameRate = targetFrameRate;
    });
    app::Window_Options options;
    options.scene = "Loop_Test";
    options.width = 320;
    options.height = 180;
    options.inputFile = inputFile;
    return app::Run_Window(options);
  }
  Test_World world;
  Loop_Record record;
};

TEST_F(Window_Loop, TheGameQuittingEndsTheLoopAndTheGameHearsOfIt) {
  EXPECT_EQ(Run(12, -1), 0);
  EXPECT_EQ(record.frames, 12);
  EXPECT_EQ(record.quitNotices, 1);
}

// The window plays an input script as the runner does; its quit line ends
// the loop, and the game hears of the quit once, not once more on the way out.
TEST_F(Window_Loop, AScriptedQuitEndsTheLoopWithOneQuitNotice) {
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_window_quit.jsonl");
  std::ofstream(script) << "{\"frame\": 5, \"app\": \"quit\"}\n";
  EXPECT_EQ(Run(1000, -1, script.string()), 0);
  EXPECT_EQ(record.frames, 4) << "the quit comes before frame 5 runs";
  EXPECT_EQ(record.quitNotices, 1);
  std::filesystem::remove(script);
}

TEST_F(Window_Loop, AnInputScriptThatCannotBeReadStopsTheRunBeforeTheWindowOpens) {
  EXPECT_EQ(Run(1000, -1, "/no/such/script.jsonl"), 2);
  EXPECT_EQ(record.frames, 0);
}

TEST_F(Window_Loop, WithoutVerticalSyncTheTargetFrameRatePacesTheFrames) {
  EXPECT_EQ(Run(16, 40), 0);
  EXPECT_EQ(record.frames, 16);
  // Fifteen periods of 1/40 s between the first frame and the last at the
  // least; unpaced, this empty scene runs them in a few milliseconds.
  const double seconds = std::chrono::duration<double>(record.last - record.first).count();
  EXPECT_GE(seconds, 15 / 40.0 - 0.01);
}

}  // namespace
}  // namespace sortie::test
