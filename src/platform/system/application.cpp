/*
 * Keeps the settings and requests that the game and the window backend share in one static state,
 * reached through S(). Plain settings are only stored there and read back. Opening addresses,
 * moving texts, full screen and keeping the screen on go through hooks that a backend installs.
 * Without hooks, texts travel as files in Transfer_Folder, an address is checked but not opened,
 * full screen cannot be toggled, and the wish for a lit screen is remembered until a keeper is
 * set.
 */
#include "platform/system/application.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/log/log.h"
#include "platform/storage/storage_location.h"
#include "platform/system/text_file.h"

namespace sortie {
namespace {

// Run-in-background starts off: on a phone a game that keeps running behind
// another app only drains the battery, and the window backend pauses an
// unfocused window the same way.
struct Application_State {
  int targetFrameRate = -1;
  int vsyncCount = 1;
  bool runInBackground = false;
  bool quitRequested = false;
  bool canQuit = true;
  Application::Url_Opener opener;
  std::string transferFolder;
  Application::Text_Exporter exporter;
  Application::Text_Importer importer;
  Application::Fullscreen_Switch fullscreen;
  bool screenKeptOn = false;
  Application::Screen_Keeper screenKeeper;
};
// Built on the first call, so it is ready even for code that runs before main. Reset assigns a
// fresh state over it, so a new field returns to its default without more code.
Application_State& S() {
  static Application_State state;
  return state;
}

bool Starts_With_No_Case(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool Is_Web_Address(const std::string& url) {
  size_t schemeLength = 0;
  if (Starts_With_No_Case(url, "http://")) schemeLength = 7;
  else if (Starts_With_No_Case(url, "https://")) schemeLength = 8;
  else return false;
  if (url.size() == schemeLength) return false;  // no host
  // Unsigned, because where char is signed the bytes of UTF-8 text (0x80 and up) would be negative
  // and be refused as controls.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // controls and spaces
  return true;
}

// The rejected address goes into the log with its control characters made
// visible, so it cannot break or forge log lines.
std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      // A line feed becomes the four characters \x0a, which with the closing zero take five of the
      // eight bytes.
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      out += code;
    } else {
      out += char(c);
    }
  }
  return out;
}

}  // namespace

int Application::Target_Frame_Rate() { return S().targetFrameRate; }
// Zero and negative rates all become -1, so readers have a single value to test for "no rate set".
void Application::Set_Target_Frame_Rate(int fps) { S().targetFrameRate = fps > 0 ? fps : -1; }
int Application::VSync_Count() { return S().vsyncCount; }
void Application::Set_VSync_Count(int count) { S().vsyncCount = count > 0 ? count : 0; }
bool Application::Run_In_Background() { return S().runInBackground; }
void Application::Set_Run_In_Background(bool run) { S().runInBackground = run; }

void Application::Quit() { S().quitRequested = true; }
bool Application::Quit_Requested() { return S().quitRequested; }
bool Application::Can_Quit() { return S().canQuit; }
void Application::Set_Can_Quit(bool canQuit) { S().canQuit = canQuit; }

Url_Opening Application::Open_URL(const std::string& url) {
  if (!Is_Web_Address(url)) {
    Log::Error("Open_URL refused '" + Printable(url) + "': only http:// and https:// addresses are opened.");
    return Url_Opening::Outcome::Not_A_Web_Address;
  }
  if (!S().opener) {
    // The address can be logged as it stands: Is_Web_Address has already turned away control
    // characters.
    Log::Info("No browser to open " + url + " on this platform.");
    return Url_Opening::Outcome::No_Browser;
  }
  return S().opener(url);
}

void Application::Set_Url_Opener(Url_Opener opener) { S().opener = std::move(opener); }

std::string Application::Transfer_Folder() {
  // One hook is enough for the empty answer, and it wins even over a folder given to
  // Set_Transfer_Folder.
  if (S().exporter || S().importer) return {};
  if (!S().transferFolder.empty()) return S().transferFolder;
  if (const char* downloads = std::getenv("XDG_DOWNLOAD_DIR"); downloads && *downloads) return downloads;
  if (const char* home = std::getenv("HOME"); home && *home) {
    const std::string folder = std::string(home) + "/Downloads";
    std::error_code ec;
    // With `ec` a folder that cannot be examined does not throw; it counts as not there and the
    // data directory is used.
    if (std::filesystem::is_directory(folder, ec)) return folder;
  }
  return Storage_Location::Data_Directory();
}

void Application::Set_Transfer_Folder(std::string folder) { S().transferFolder = std::move(folder); }

void Application::Set_Text_Transfer(Text_Exporter exporter, Text_Importer importer) {
  S().exporter = std::move(exporter);
  S().importer = std::move(importer);
}

Text_Export Application::Export_Text(const std::string& name, const std::string& text) {
  if (S().exporter) return S().exporter(name, text);
  const std::string folder = Transfer_Folder();
  Text_Export result;
  // The data directory may not be made yet when nothing was saved.
  std::error_code ec;
  // The error is dropped on purpose: if the folder could not be made, the write below fails and
  // its problem is what gets reported.
  std::filesystem::create_directories(folder, ec);
  const Text_File_Write write = Write_New_Text_File(folder, name, text);
  if (!write.ok) {
    result.problem = "cannot write into " + Shown_Path(folder) + " (" + write.problem + ")";
    return result;
  }
  result.ok = true;
  result.where = Shown_Path(write.path);
  return result;
}

void Application::Import_Text(const std::string& name, size_t maxBytes, Import_Answer answer) {
  if (S().importer) {
    S().importer(name, maxBytes, std::move(answer));
    return;
  }
  const std::string folder = Transfer_Folder();
  Text_Import result;
  // The search takes numbered copies too, so an export saved as "name-2" is found when it is the
  // newest.
  const std::string path = Newest_File_Named_Like(folder, name);
  if (path.empty()) {
    result.outcome = Text_Import::Outcome::Not_Found;
    result.source = Shown_Path((std::filesystem::path(folder) / name).string());
    if (answer) answer(result);
    return;
  }
  result.source = Shown_Path(path);
  Text_File_Read read = Read_Text_File(path, maxBytes);
  if (read.status == Text_File_Read::Status::Read) {
    result.outcome = Text_Import::Outcome::Read;
    result.text = std::move(read.text);
  } else {
    // The outcome is still Failed from its default. That includes a file that was found but
    // vanished before it could be read, which is not reported as Not_Found.
    result.problem = std::move(read.problem);
  }
  if (answer) answer(result);
}

bool Application::Can_Toggle_Fullscreen() {
  const Fullscreen_Switch& f = S().fullscreen;
  // A switch without an `available` test counts as available; one without `toggle` never does, so
  // Toggle_Fullscreen does not call an empty function.
  return f.toggle && (!f.available || f.available());
}

void Application::Toggle_Fullscreen() {
  if (Can_Toggle_Fullscreen()) S().fullscreen.toggle();
}

void Application::Set_Fullscreen_Switch(Fullscreen_Switch fullscreenSwitch) { S().fullscreen = std::move(fullscreenSwitch); }

void Application::Keep_Screen_On(bool on) {
  if (on == S().screenKeptOn) return;
  // Stored whether or not there is a keeper, so that Set_Screen_Keeper can pass on a wish made
  // earlier.
  S().screenKeptOn = on;
  if (S().screenKeeper) S().screenKeeper(on);
}

bool Application::Screen_Kept_On() { return S().screenKeptOn; }

void Application::Set_Screen_Keeper(Screen_Keeper keeper) {
  S().screenKeeper = std::move(keeper);
  // Only a wish for "on" is passed on; a new keeper hears nothing while the wish is off.
  if (S().screenKeeper && S().screenKeptOn) S().screenKeeper(true);
}

// Back to a just-started program: the opener, the transfer, the full-screen
// switch and the screen keeper go too, so a test's hooks never outlive its
// test (the backends set their own again at start).
void Application::Reset() { S() = Application_State{}; }

}  // namespace sortie
