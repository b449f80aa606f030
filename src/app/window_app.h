#pragma once
// The game in a desktop window, and screenshots of a scene. Built only when
// the window backend is (SORTIE_HAS_WINDOW).
#include <functional>
#include <string>
#include <vector>

#include "platform/render/picture.h"

namespace sortie::app {

struct Window_Options {
  std::string scene;    // empty: the first scene of the build list
  int width = 1280;     // window units
  int height = 720;
  bool sizeAsked = false;  // --size given: it wins over the size the window had last time
  bool fullscreen = false;
  bool novice = false;   // the novice-mode option on (aim assist and lock) until the options window has it
  std::string language;  // "en", "ja" or empty (the device's)
  std::string dataDir;
  std::string inputFile;  // an input script, played against the real clock
};

struct Screenshot_Options {
  std::string file;      // the PNG to write
  std::string scene;     // as for the window
  double seconds = 2;    // of the scene at a fixed step of 1/60 s before the picture is taken
  int width = 1280;      // pixels of the picture
  int height = 720;
  float renderScale = 1;  // the render scale setting to take the picture with
  std::string inputFile;  // an input script, played as the headless runner plays it
  bool novice = false;    // as for the window
  std::string language;
  std::string dataDir;
};

// The exit code of a window run whose window could not be opened (a display
// variable naming a display that is not there, no OpenGL ES 3.0).
inline constexpr int kNo_Window_Exit_Code = 1;

// Runs the game until the window closes or the game quits; the exit code.
// Sound plays on the default sound device; with none, one warning line and
// the game runs on silently. The window opens where it was when it last
// closed (kept in the saved-data store) and wears the icon from the
// program's data folder.
int Run_Window(const Window_Options& options);
// Runs the scene in a hidden window and writes what it shows; the exit code.
int Run_Screenshot(const Screenshot_Options& options);

// The same from the command line. The window takes
//   [--scene NAME] [--size WxH] [--fullscreen] [--novice] [--lang en|ja] [--data-dir DIR] [--input FILE]
// and the screenshot (args[0] is "--screenshot")
//   --screenshot FILE.png [--scene NAME] [--seconds S] [--size WxH] [--render-scale F] [--input FILE] [--novice]
//                [--lang en|ja] [--data-dir DIR]
int Run_Window_Command(const std::vector<std::string>& args);
int Run_Screenshot_Command(const std::vector<std::string>& args);

// Runs the scene as Run_Screenshot does and returns the picture instead of
// writing it (empty on failure). `afterLoad` runs once the scene is loaded
// (tests switch the sea or the render scale there); `afterDraw` once the
// last frame is drawn, while the scene is still there to be asked about.
Picture Capture_Scene(const Screenshot_Options& options, const std::function<void()>& afterLoad = {},
                    const std::function<void()>& afterDraw = {});

}  // namespace sortie::app
