/*
 * Runs the game in a desktop window or renders one scene to a picture. The command functions turn
 * arguments into an options struct, and the run functions check the scene and input script before
 * any window opens, then load the scene and step the engine frame by frame. The window run steps
 * by the real clock and paces itself; a capture uses a fixed step of 1/60 s in a hidden window.
 * Language, data directory, scene and render scale are process-wide state, so order matters:
 * language and directory are applied before the window opens, and the scene is reset while the
 * window still exists.
 */
#include "app/window_app.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/runner/command_usage.h"
#include "app/runner/runner_options.h"
#include "app/runner/script_player.h"
#include "game/core/general_settings.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/gl/gl_read_pixels.h"
#include "platform/backend/gl/gl_renderer.h"
#include "platform/backend/glfw/glfw_window.h"
#include "platform/backend/glfw/url_opener.h"
#include "platform/backend/openal/openal_audio.h"
#include "platform/render/render_frame.h"
#include "platform/render/render_settings.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage_location.h"
#include "platform/system/application.h"
#include "platform/system/device.h"
#include "platform/system/program_data.h"
#include "platform/system/window_placement.h"
#include "platform/time/time.h"
#include "platform/ui/ui_system.h"

namespace sortie::app {
namespace {

using Clock = std::chrono::steady_clock;

// The build list's first scene unless one is asked for: the game opens where
// the list says.
std::string Scene_To_Open(const std::string& asked) {
  if (!asked.empty()) return asked;
  // An empty build list yields an empty name, because front() on an empty list is undefined.
  return Scene_Manager::Build_List().empty() ? "" : Scene_Manager::Build_List().front();
}

bool Check_Scene(const std::string& name) {
  // Callers test the name here before they load it. On an unknown name the user gets the whole
  // build list to choose from, and the caller picks its own failure result.
  if (Scene_Manager::Has(name)) return true;
  std::cerr << "sortie: unknown scene '" << name << "'. Scenes:";
  for (const auto& s : Scene_Manager::Build_List()) std::cerr << ' ' << s;
  std::cerr << '\n';
  return false;
}

void Apply_Common(const std::string& language, const std::string& dataDir) {
  // A language other than these two, including none, leaves the device's own in force. Run_Window
  // calls this before it reads the last window placement, so that the store is first asked for
  // data after the directory has been set.
  if (language == "ja") Device::Override_Language(System_Language::Japanese);
  if (language == "en") Device::Override_Language(System_Language::English);
  if (!dataDir.empty()) Storage_Location::Set_Data_Directory(dataDir);
}

void Draw(gl::Gl_Renderer& renderer, Render_Frame& frame) {
  // Draws without presenting: Run_Window swaps the buffers afterwards, while Capture_Scene reads
  // the framebuffer back.
  Collect_Render_Frame(frame);
  renderer.Render(frame, &UI_System::Build_Draw_Data());
}

// With vertical sync off and a target frame rate set, the loop sleeps out
// the rest of each frame's share of a second.
void Pace(Clock::time_point& nextFrame) {
  const int target = Application::Target_Frame_Rate();
  if (Application::VSync_Count() > 0 || target <= 0) {
    // While no cap applies, the deadline follows the clock, so a cap switched on later starts from
    // the present and not from an old deadline.
    nextFrame = Clock::now();
    return;
  }
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
  // The deadline moves by whole periods rather than from the current time, so a small overshoot is
  // made up in the next frame. With a target of 50 the period is 20 ms: a deadline of 100 ms
  // becomes 120. At 115 the loop sleeps 5 ms; at 130 it goes straight on and the next deadline is
  // 140; at 150 it is more than a period late, so the deadline is reset to 150.
  nextFrame += period;
  const auto now = Clock::now();
  if (nextFrame < now - period) nextFrame = now;  // fell behind: do not race to catch up
  std::this_thread::sleep_until(nextFrame);
}

// The window's icon sizes, as the build lays them out in the data folder.
std::vector<Picture> Window_Icons() {
  std::vector<Picture> icons;
  const std::string& folder = Program_Data::Directory();
  for (int size : {16, 32, 48, 256}) {
    // With no data folder the path would begin at "/icons" in the root of the file system, so
    // nothing is read.
    if (folder.empty()) break;
    Picture icon = Read_Png(folder + "/icons/sortie-" + std::to_string(size) + ".png");
    // A size that gives no pixels is skipped, and the warning below appears only if none could be
    // read.
    if (!icon.rgba.empty()) icons.push_back(std::move(icon));
  }
  if (icons.empty()) {
    std::cerr << "sortie: the window has no icon: "
              << (folder.empty() ? std::string("no data folder (share/sortie) beside the program")
                                 : "no icons in " + runner::Shorten(folder + "/icons"))
              << ".\n";
  }
  return icons;
}

// The window's last place, or none when there is none or it cannot be read.
std::optional<Window_Rect> Last_Window_Placement() {
  const Read_Result saved = Storage_Location::Store().Get(Window_Placement::kStore_Key);
  // Without a stored place the window settings carry no last placement, as on a first run.
  if (saved.status != Read_Status::Found) return std::nullopt;
  return Window_Placement::Parse(saved.value);
}

void Remember_Window_Placement(const Window_Rect& rect) {
  const std::string text = Window_Placement::To_Text(rect);
  // What could not be read back next time (a window reporting no size) is not kept.
  if (!Window_Placement::Parse(text)) return;
  Key_Value_Store& store = Storage_Location::Store();
  const Read_Result saved = store.Get(Window_Placement::kStore_Key);
  // The same text is already stored, so a window that has not moved costs no write or commit.
  if (saved.status == Read_Status::Found && saved.value == text) return;
  store.Set(Window_Placement::kStore_Key, text);
  store.Commit();
}

}  // namespace

int Run_Window(const Window_Options& options) {
  const std::string scene = Scene_To_Open(options.scene);
  // Bad input returns 2 before anything global is changed or a window opens; a window that cannot
  // open returns kNo_Window_Exit_Code.
  if (!Check_Scene(scene)) return 2;
  std::vector<runner::Input_Event> events;
  std::string error;
  if (!options.inputFile.empty() && !runner::Load_Input_Script(options.inputFile, events, error)) {
    std::cerr << "sortie: " << error << '\n';
    return 2;
  }
  Apply_Common(options.language, options.dataDir);
  if (options.novice) General_Settings_CS::Force_Novice_Mode();
  glfw::Window_Settings settings;
  settings.width = options.width;
  settings.height = options.height;
  settings.fullscreen = options.fullscreen;
  settings.sizeAsked = options.sizeAsked;
  // Has to follow Apply_Common, which may point the store at another data directory.
  settings.lastPlacement = Last_Window_Placement();
  auto window = glfw::Glfw_Window::Open(settings);
  if (!window) return kNo_Window_Exit_Code;
  window->Set_Icon(Window_Icons());
  // Rendering needs the window's context, so the renderer is built after the window; as the later
  // local it is also destroyed before it.
  gl::Gl_Renderer renderer;
  // Without a device the null backend stays, and the game is the same, unheard.
  Install_OpenAL_Audio();
  Application::Set_Url_Opener([](const std::string& url) { return glfw::Open_Url_Desktop(url); });
  window->onPauseChanged = [](bool paused) {
    Audio_System::Get().Set_Suspended(paused);
    Engine::Application_Pause(paused);
  };
  Scene_Manager::Load_Scene_Now(scene);

  Render_Frame frame;
  runner::Script_Player script(std::move(events));
  int64_t frameNumber = 0;
  bool quitSent = false;
  // Taken after the scene has loaded, so the loading time does not turn up as one long first
  // frame.
  Clock::time_point last = Clock::now(), nextFrame = last;
  while (!window->Close_Requested() && !Application::Quit_Requested()) {
    window->Poll_Events();
    glfw::Reap_Url_Openers();
    if (window->Is_Paused() && !Application::Run_In_Background()) {
      // Minimised or in the background: no frames until the window is back,
      // and the time away does not count as one long frame.
      window->Wait_Events(0.25);
      last = nextFrame = Clock::now();
      // Going back to the loop condition lets a paused window still be closed.
      continue;
    }
    const Clock::time_point now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    // The engine's clock has not moved yet, so the script is given the time this frame will reach.
    // Frames count from 1, as in Capture_Scene.
    if (!script.Start_Frame(++frameNumber, Time::Unscaled_Time() + dt)) {
      quitSent = true;  // the script's quit has told the game already
      break;
    }
    Engine::Run_Frame(dt);
    Draw(renderer, frame);
    // Set before each swap, so a change the game made during this frame holds for it. With
    // vertical sync on, the swap does the waiting and Pace returns at once.
    window->Set_Swap_Interval(Application::VSync_Count());
    window->Swap_Buffers();
    Pace(nextFrame);
  }
  // The game must hear of the quit once: closing the window or a quit request ends the loop
  // without that notice, a scripted quit has already given it.
  if (!quitSent) Engine::Application_Quit();
  Remember_Window_Placement(window->Windowed_Rect());
  // Unload while the window and every engine service still exist, not in
  // the program's exit, where statics go in no useful order; the scene's
  // sounds stop before the device closes.
  Scene_Manager::Reset();
  Shutdown_OpenAL_Audio();
  return 0;
}

Picture Capture_Scene(const Screenshot_Options& options, const std::function<void()>& afterLoad,
                    const std::function<void()>& afterDraw) {
  const std::string scene = Scene_To_Open(options.scene);
  // Each failure here returns an empty picture, which is how callers recognise it.
  if (!Check_Scene(scene)) return {};
  std::vector<runner::Input_Event> events;
  std::string error;
  if (!options.inputFile.empty() && !runner::Load_Input_Script(options.inputFile, events, error)) {
    std::cerr << "sortie: " << error << '\n';
    return {};
  }
  Apply_Common(options.language, options.dataDir);
  if (options.novice) General_Settings_CS::Force_Novice_Mode();
  glfw::Window_Settings settings;
  settings.width = options.width;
  settings.height = options.height;
  settings.visible = false;
  auto window = glfw::Glfw_Window::Open(settings);
  if (!window) {
    const char* display = std::getenv("DISPLAY");
    std::cerr << "sortie: the screenshot needs a display with OpenGL ES 3.0, and none could be opened (DISPLAY="
              << (display && *display ? runner::Shorten(display) : std::string("not set"))
              << "; xvfb-run gives a virtual one).\n";
    return {};
  }
  Picture picture;
  {
    gl::Gl_Renderer renderer;
    Scene_Manager::Load_Scene_Now(scene);
    // A process-wide override, in force until it is released after the scene has been reset.
    Render_Settings::Force_Render_Scale(options.renderScale);
    if (afterLoad) afterLoad();
    const double step = 1.0 / 60.0;
    // At least one frame runs, or there would be nothing to read back. 2 s gives 120 frames; 0 s,
    // or a length with no valid frame count, gives 1.
    const int64_t frames = std::max<int64_t>(1, runner::Seconds_To_Frames(options.seconds, step).value_or(1));
    Render_Frame frame;
    runner::Script_Player script(std::move(events));
    for (int64_t i = 0; i < frames; ++i) {
      window->Poll_Events();
      // A scripted quit ends the run here: the picture is of that frame.
      if (!script.Start_Frame(i + 1, Time::Unscaled_Time() + step)) {
        // Drawing is otherwise left to the last two frames, so after a quit at frame 50 of 120
        // this is the only draw. That frame's step has not run: the picture shows the state after
        // frame 49.
        Draw(renderer, frame);
        break;
      }
      Engine::Run_Frame(step);
      // A picture is only needed at the end; drawing one frame before it
      // also brings every mesh onto the GPU, as a running game would have.
      if (i + 2 >= frames) Draw(renderer, frame);
    }
    // Read from the default framebuffer (0) before any swap, since a swap leaves the back buffer's
    // contents undefined.
    picture = gl::Read_Framebuffer(0, window->Framebuffer_Width(), window->Framebuffer_Height());
    if (afterDraw) afterDraw();
    Scene_Manager::Reset();
    Render_Settings::Release_Forced_Render_Scale();  // the picture's run is over
  }
  return picture;
}

int Run_Screenshot(const Screenshot_Options& options) {
  if (options.file.empty()) {
    std::cerr << "sortie: --screenshot needs the name of the PNG file to write.\n";
    return 2;
  }
  // Capture_Scene repeats these checks, but its empty picture cannot tell bad input (exit code 2)
  // from a failed run (1). The events loaded here are dropped; the capture loads the script again.
  if (!Check_Scene(Scene_To_Open(options.scene))) return 2;
  std::vector<runner::Input_Event> events;
  std::string error;
  if (!options.inputFile.empty() && !runner::Load_Input_Script(options.inputFile, events, error)) {
    std::cerr << "sortie: " << error << '\n';
    return 2;
  }
  const Picture picture = Capture_Scene(options);
  if (picture.rgba.empty()) return 1;
  if (!Write_Png(picture, options.file)) {
    std::error_code error;
    // Made absolute first because a bare "shot.png" has an empty parent path, which would be
    // reported as a folder that does not exist. The error_code overloads keep a failed query from
    // throwing.
    const std::filesystem::path folder = std::filesystem::absolute(options.file, error).parent_path();
    std::cerr << "sortie: cannot write the picture to '" << runner::Shorten(options.file) << "'"
              << (std::filesystem::is_directory(folder, error) ? " (is the disk full, or the file not writable?)"
                                                               : ": its folder does not exist")
              << ".\n";
    return 1;
  }
  std::cout << "sortie: wrote " << options.file << " (" << picture.width << "x" << picture.height << ", scene '"
            << Scene_To_Open(options.scene) << "', " << options.seconds << " s).\n";
  return 0;
}

namespace {

// Options shared by the window and the screenshot; false on a bad one.
// The options the window and the screenshot share.
bool Parse_Common(const std::vector<std::string>& args, size_t& i, std::string& scene, int& width, int& height,
                  std::string& language, std::string& dataDir, std::string& inputFile, bool& novice,
                  std::string& error) {
  // Bound to the option itself, so messages still name it after value() has advanced i. Callers
  // ignore the returned bool and stop on a non-empty error, so each failure must set one.
  const std::string& a = args[i];
  auto value = [&]() -> const std::string* {
    if (i + 1 >= args.size() || runner::Is_Option_Name(args[i + 1])) {
      error = a + " needs a value";
      return nullptr;
    }
    // Leaves i on the value, and the caller's loop then steps past it: for "--scene X --novice" i
    // goes from 0 to 1 here and to 2 in the loop.
    return &args[++i];
  };
  if (a == "--scene") {
    const std::string* v = value();
    if (!v) return false;
    scene = *v;
  } else if (a == "--size") {
    const std::string* v = value();
    if (!v) return false;
    if (!runner::Parse_Size(*v, width, height)) {
      error = runner::Size_Error(*v);
      return false;
    }
  } else if (a == "--lang") {
    const std::string* v = value();
    if (!v) return false;
    if (*v != "en" && *v != "ja") {
      error = "--lang takes en or ja, not '" + runner::Shorten(*v) + "'";
      return false;
    }
    language = *v;
  } else if (a == "--data-dir") {
    const std::string* v = value();
    if (!v) return false;
    dataDir = *v;
    // An empty result means the directory is accepted. Checking during parsing reports a bad one
    // with the usage text, before a run begins.
    if (error = Storage_Location::Check_Data_Directory(dataDir); !error.empty()) return false;
  } else if (a == "--input") {
    const std::string* v = value();
    if (!v) return false;
    inputFile = *v;
  } else if (a == "--novice") {
    novice = true;
  } else {
    error = "unknown option '" + runner::Shorten(a) + "'";
    return false;
  }
  return true;
}

}  // namespace

int Run_Window_Command(const std::vector<std::string>& args) {
  Window_Options o;
  std::string error;
  for (size_t i = 0; i < args.size() && error.empty(); ++i) {
    if (args[i] == "--fullscreen") {
      o.fullscreen = true;
      continue;
    }
    // Noted separately because Parse_Common hands back only width and height: "--size 1280x720"
    // would look the same as the defaults and lose to the window's last size.
    if (args[i] == "--size") o.sizeAsked = true;
    Parse_Common(args, i, o.scene, o.width, o.height, o.language, o.dataDir, o.inputFile, o.novice, error);
  }
  if (!error.empty()) {
    std::cerr << "sortie: " << error << ".\n" << runner::Window_Usage();
    return 2;
  }
  return Run_Window(o);
}

int Run_Screenshot_Command(const std::vector<std::string>& args) {
  Screenshot_Options o;
  std::string error;
  size_t i = 0;
  if (i < args.size() && args[i] == "--screenshot") ++i;
  // The file name counts only in this first position. An argument starting with "--" is taken as
  // an option, which leaves the name empty for the check after the loop.
  if (i < args.size() && args[i].rfind("--", 0) != 0) o.file = args[i++];
  for (; i < args.size() && error.empty(); ++i) {
    double number = 0;
    if (args[i] == "--seconds" || args[i] == "--render-scale") {
      const std::string& name = args[i];
      if (i + 1 >= args.size() || !runner::Parse_Decimal(args[i + 1], number) || number < 0) {
        error = name + " takes a number of 0 or more";
        break;
      }
      ++i;
      // Refused here because Capture_Scene would otherwise fall back to a single frame without a
      // word.
      if (name == "--seconds" && !runner::Seconds_To_Frames(number, 1.0 / 60.0)) {
        error = "--seconds takes at most " + std::to_string(runner::kMax_Frames) + " frames of 1/60 s";
        break;
      }
      if (name == "--seconds") o.seconds = number;
      else o.renderScale = float(std::min(number, 1e6));  // clamped later; kept inside a float
      continue;
    }
    Parse_Common(args, i, o.scene, o.width, o.height, o.language, o.dataDir, o.inputFile, o.novice, error);
  }
  // Reported only when parsing found nothing else, so the user sees the first mistake.
  if (error.empty() && o.file.empty()) error = "--screenshot needs the name of the PNG file to write";
  if (!error.empty()) {
    std::cerr << "sortie: " << error << ".\n" << runner::Screenshot_Usage();
    return 2;
  }
  return Run_Screenshot(o);
}

}  // namespace sortie::app
