#pragma once
// Application-wide settings and requests that the window backend honours.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace sortie {

// What became of a request to open a web address. An opener that only says
// yes or no gives a plain bool.
struct Url_Opening {
  enum class Outcome { Opened, Not_A_Web_Address, No_Browser, Failed };
  Outcome outcome = Outcome::Failed;
  std::string problem;  // for Failed: what went wrong, in a few words

  Url_Opening(bool opened = false) : outcome(opened ? Outcome::Opened : Outcome::Failed) {}  // NOLINT: plain yes/no
  Url_Opening(Outcome o, std::string why = {}) : outcome(o), problem(std::move(why)) {}
  static Url_Opening Failure(std::string why) { return {Outcome::Failed, std::move(why)}; }
  explicit operator bool() const { return outcome == Outcome::Opened; }
};

// A text handed to the player as a file.
struct Text_Export {
  bool ok = false;
  std::string where;    // when ok: where it went, as the player would name it
  std::string problem;  // otherwise, in a few words
};

// A text the player hands to the game: the answer to Application::Import_Text.
struct Text_Import {
  enum class Outcome { Read, Not_Found, Failed };
  Outcome outcome = Outcome::Failed;
  std::string text;     // when Read
  std::string source;   // the file it came from (or would have), for the player
  std::string problem;  // when Failed
};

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
  // addresses are accepted; the result says what stood in the way.
  static Url_Opening Open_URL(const std::string& url);
  using Url_Opener = std::function<Url_Opening(const std::string&)>;
  static void Set_Url_Opener(Url_Opener opener);  // the backend's, or a test's

  // Files the player carries between devices. Export_Text gives `text` to
  // the player as a file called `name`; on the desktop it goes into
  // Transfer_Folder, never over an earlier file (a numbered name instead).
  static Text_Export Export_Text(const std::string& name, const std::string& text);
  // Asks for a file like `name`; `answer` is called once, maybe at once (the
  // desktop takes the newest such file in Transfer_Folder), maybe frames
  // later (the page waits for its file picker), and never if the player
  // backs out of the picker. A file larger than `maxBytes` is Failed unread.
  using Import_Answer = std::function<void(const Text_Import&)>;
  static void Import_Text(const std::string& name, size_t maxBytes, Import_Answer answer);
  // Where exports go and imports are looked for: the folder given, else
  // $XDG_DOWNLOAD_DIR, else ~/Downloads when it is there, else the data
  // directory. Empty where the player picks the file (the page).
  static std::string Transfer_Folder();
  static void Set_Transfer_Folder(std::string folder);  // "" goes back to the default
  using Text_Exporter = std::function<Text_Export(const std::string& name, const std::string& text)>;
  using Text_Importer = std::function<void(const std::string& name, size_t maxBytes, Import_Answer answer)>;
  static void Set_Text_Transfer(Text_Exporter exporter, Text_Importer importer);  // the page's, or a test's
  // Full screen switched by the game itself, where the platform lets it: a
  // page in a browser that has the call. The desktop window has its own key
  // for it, so there the game offers no button.
  struct Fullscreen_Switch {
    std::function<bool()> available;  // the browser allows it now
    std::function<void()> toggle;
  };
  static bool Can_Toggle_Fullscreen();
  static void Toggle_Fullscreen();  // does nothing where it cannot
  static void Set_Fullscreen_Switch(Fullscreen_Switch fullscreenSwitch);  // the backend's, or a test's

  // While on, the device is asked not to dim or lock its screen (a sortie is
  // flown with the thumbs on the glass, not by touches the device counts).
  // The keeper hears only changes, and the current wish once it is set.
  static void Keep_Screen_On(bool on);
  static bool Screen_Kept_On();
  using Screen_Keeper = std::function<void(bool on)>;
  static void Set_Screen_Keeper(Screen_Keeper keeper);

  static void Reset();
};

}  // namespace sortie
