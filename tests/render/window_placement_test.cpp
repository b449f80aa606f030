// The window opens where it last was, and the game remembers where that is,
// in the saved-data store. Xvfb has no window manager, so a window goes
// exactly where it is put. The screen is 1920 x 1080 (tests/render/CMakeLists.txt).
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/window_app.h"
#include "platform/backend/glfw/glfw_keys.h"
#include "platform/backend/glfw/glfw_window.h"
#include "platform/storage/storage_location.h"
#include "platform/system/window_placement.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// One row of the placement table. `what` names the case in the test's output through
// Case_Named_By, and the other fields are the input and the rectangle expected from it.
struct Open_Case {
  const char* what;
  std::optional<Window_Rect> saved;
  // When true, the width and height in the settings beat the saved size, while the saved position
  // still counts.
  bool sizeAsked;
  Window_Rect expected;  // x, y < 0: anywhere
};

class Window_Opens_Where_It_Was : public testing::TestWithParam<Open_Case> {
 protected:
  Test_World world;
};

// Every case asks for 400 x 300 in the settings, so a result of that size came from the settings
// and 640 x 360 came from the saved rectangle.
TEST_P(Window_Opens_Where_It_Was, Places_And_Sizes_The_Window) {
  const Open_Case& c = GetParam();
  glfw::Window_Settings settings;
  settings.width = 400;
  settings.height = 300;
  settings.visible = true;
  settings.lastPlacement = c.saved;
  settings.sizeAsked = c.sizeAsked;
  auto window = glfw::Glfw_Window::Open(settings);
  ASSERT_TRUE(window);
  // Handles events already queued for the new window before its rectangle is read.
  window->Poll_Events();
  const Window_Rect got = window->Windowed_Rect();
  EXPECT_EQ(got.width, c.expected.width);
  EXPECT_EQ(got.height, c.expected.height);
  // A negative x stands for both coordinates. With nothing saved neither branch runs and only the
  // size is checked; with a saved place off every screen, the window must merely not sit at the
  // saved x.
  if (c.expected.x >= 0) {
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
  } else if (c.saved) {
    EXPECT_NE(got.x, c.saved->x) << "an off-screen place is not used";
  }
}

// The screen bounds explain the expected numbers. A 640 x 360 window saved at 1700, 900 would end
// at 2340, 1260, so it moves to 1920 - 640 = 1280 and 1080 - 360 = 720. One of 2400 x 1300 is cut
// to 1920 x 1080. A place off every screen is dropped, but its size is kept.
INSTANTIATE_TEST_SUITE_P(
    Placements, Window_Opens_Where_It_Was,
    testing::Values(Open_Case{"nothing saved", std::nullopt, false, {-1, -1, 400, 300}},
                    Open_Case{"saved place and size", Window_Rect{300, 200, 640, 360}, false, {300, 200, 640, 360}},
                    Open_Case{"a size asked for wins", Window_Rect{300, 200, 640, 360}, true, {300, 200, 400, 300}},
                    Open_Case{"pulled back onto the screen", Window_Rect{1700, 900, 640, 360}, false, {1280, 720, 640, 360}},
                    Open_Case{"shrunk to the screen", Window_Rect{0, 0, 2400, 1300}, false, {0, 0, 1920, 1080}},
                    Open_Case{"off every screen", Window_Rect{5000, 3000, 640, 360}, false, {-1, -1, 640, 360}}),
    Case_Named_By<&Open_Case::what>());

// What fullscreen goes back to is what is remembered, not the screen's size.
TEST(Window_Fullscreen_Placement, Fullscreen_Remembers_The_Windowed_Place) {
  Test_World world;
  glfw::Window_Settings settings;
  settings.lastPlacement = Window_Rect{200, 100, 640, 360};
  auto window = glfw::Glfw_Window::Open(settings);
  ASSERT_TRUE(window);
  window->Toggle_Fullscreen();
  ASSERT_TRUE(window->Is_Fullscreen());
  EXPECT_EQ(window->Windowed_Rect(), (Window_Rect{200, 100, 640, 360}));
  window->Toggle_Fullscreen();
  EXPECT_FALSE(window->Is_Fullscreen());
  // Leaving fullscreen moves and resizes the window again, so pending events are handled before
  // the rectangle is compared a second time.
  window->Poll_Events();
  EXPECT_EQ(window->Windowed_Rect(), (Window_Rect{200, 100, 640, 360}));
}

// The game's window run reads the place from the store and writes it back on
// the way out; a damaged value is ignored and replaced.
class Window_Run_Placement : public testing::Test {
 protected:
  // Runs an empty scene in a real window until a scripted quit at frame 3, and returns the run's
  // exit code. The process id in the script's name keeps test processes running side by side from
  // sharing a file.
  int Run_Briefly() {
    world.Add_Scene("Placement_Test", [](Scene&) {});
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_placement_quit.jsonl");
    // The unnamed stream closes at the end of this statement, so the whole line is on disk before
    // Run_Window opens the script.
    std::ofstream(script) << "{\"frame\": 3, \"app\": \"quit\"}\n";
    app::Window_Options options;
    options.scene = "Placement_Test";
    options.width = 320;
    options.height = 180;
    options.inputFile = script.string();
    const int code = app::Run_Window(options);
    std::filesystem::remove(script);
    return code;
  }
  std::string Stored() { return Storage_Location::Store().Get(Window_Placement::kStore_Key).value; }
  Test_World world;
};

TEST_F(Window_Run_Placement, A_Saved_Place_Is_Used_And_Kept) {
  // 500 x 280 differs from the 320 x 180 in Run_Briefly's options, so a run that opened at the
  // options' size and stored that would fail the comparison below.
  Storage_Location::Store().Set(Window_Placement::kStore_Key, Window_Placement::To_Text({150, 120, 500, 280}));
  ASSERT_TRUE(Storage_Location::Store().Commit());
  ASSERT_EQ(Run_Briefly(), 0);
  // Parse gives an optional; an empty one never equals a rectangle, so unreadable text fails here
  // too.
  EXPECT_EQ(Window_Placement::Parse(Stored()), (Window_Rect{150, 120, 500, 280}));
}

TEST_F(Window_Run_Placement, A_Damaged_Value_Is_Replaced_By_The_Real_Place) {
  // JSON cut off after the y key, as a half-written value would be.
  Storage_Location::Store().Set(Window_Placement::kStore_Key, "{\"x\": 150, \"y\": ");
  ASSERT_TRUE(Storage_Location::Store().Commit());
  ASSERT_EQ(Run_Briefly(), 0);
  const auto stored = Window_Placement::Parse(Stored());
  // Stops the test before an empty optional is dereferenced. Only the size is compared afterwards,
  // because without a usable saved value no particular position is expected.
  ASSERT_TRUE(stored) << Stored();
  EXPECT_EQ(stored->width, 320);
  EXPECT_EQ(stored->height, 180);
}

struct Key_Case {
  const char* what;
  int key, action, mods;
  bool toggles;
};

class Fullscreen_Keys : public testing::TestWithParam<Key_Case> {};

// The key check takes plain GLFW values and needs no window, so this fixture holds nothing.
TEST_P(Fullscreen_Keys, Only_F11_And_Alt_Enter_Presses_Toggle) {
  const Key_Case& c = GetParam();
  EXPECT_EQ(glfw::Toggles_Fullscreen(c.key, c.action, c.mods), c.toggles);
}

// Only a press counts, so holding the key down does not flip the window back and forth. Enter
// needs Alt but tolerates Shift beside it, so the modifiers must be tested as bits, not compared
// with GLFW_MOD_ALT as a whole.
INSTANTIATE_TEST_SUITE_P(
    Keys, Fullscreen_Keys,
    testing::Values(Key_Case{"F11", GLFW_KEY_F11, GLFW_PRESS, 0, true},
                    Key_Case{"F11 with Shift", GLFW_KEY_F11, GLFW_PRESS, GLFW_MOD_SHIFT, true},
                    Key_Case{"F11 released", GLFW_KEY_F11, GLFW_RELEASE, 0, false},
                    Key_Case{"F11 repeating", GLFW_KEY_F11, GLFW_REPEAT, 0, false},
                    Key_Case{"Alt Enter", GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_ALT, true},
                    Key_Case{"Alt keypad Enter", GLFW_KEY_KP_ENTER, GLFW_PRESS, GLFW_MOD_ALT, true},
                    Key_Case{"Alt Shift Enter", GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_ALT | GLFW_MOD_SHIFT, true},
                    Key_Case{"Enter alone", GLFW_KEY_ENTER, GLFW_PRESS, 0, false},
                    Key_Case{"Control Enter", GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_CONTROL, false},
                    Key_Case{"Alt Enter released", GLFW_KEY_ENTER, GLFW_RELEASE, GLFW_MOD_ALT, false},
                    Key_Case{"Alt Enter repeating", GLFW_KEY_ENTER, GLFW_REPEAT, GLFW_MOD_ALT, false},
                    Key_Case{"Alt Space", GLFW_KEY_SPACE, GLFW_PRESS, GLFW_MOD_ALT, false}),
    Case_Named_By<&Key_Case::what>());

}  // namespace
}  // namespace sortie::test
