#pragma once
// Application-wide settings and requests that the window backend honours.
#include <functional>
#include <string>

namespace sortie {

class Application {
 public:
  // -1 leaves the rate to the platform; the window backend paces frames to it.
  static int Target_Frame_Rate();
  static void Set_Target_Frame_Rate(int fps);
  // Vertical blanks to wait per frame (0: off).
  static int VSync_Count();
  static void Set_VSync_Count(int count);
  static bool Run_In_Background();
  static void Set_Run_In_Background(bool run);

  // Asks the program to end after the current frame.
  static void Quit();
  static bool Quit_Requested();
  // Whether the game may offer to end itself: a desktop window can, a page
  // cannot (its tab is the browser's). The page's backend says no.
  static bool Can_Quit();
  static void Set_Can_Quit(bool canQuit);

  // Opens a web address in the device's browser. Only http and https
  // addresses are accepted; returns false for anything else.
  static bool Open_URL(const std::string& url);
  using Url_Opener = std::function<bool(const std::string&)>;
  static void Set_Url_Opener(Url_Opener opener);  // the backend's, or a test's

  static void Reset();
};

}  // namespace sortie
