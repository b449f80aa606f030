// Sortie in the browser: the game on the page's canvas, one frame per
// animation frame. The page may ask for a scene, a language and a render
// scale (measurements compare them):
//   index.html?scene=NAME&lang=en|ja&renderScale=0.25..1&novice=1&uncapped=1
// (novice=1 turns the novice-mode option on until the options window has it;
// uncapped=1 runs a game frame on every animation frame whatever rate the
// game asks for, so a measurement sees what a frame costs).
#include <cstdlib>
#include <memory>
#include <string>

#include "app/runner/game_trace_fields.h"
#include "app/runner/trace_fields.h"
#include "app/runner/ui_trace_fields.h"
#include "content/scene_list.h"
#include "game/core/general_settings.h"
#include "game/core/layers.h"
#include "game/mission/mission_finished.h"
#include "game/player/player_spawner.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/gl/gl_renderer.h"
#include "platform/backend/openal/openal_audio.h"
#include "platform/backend/web/web_audio_resume.h"
#include "platform/backend/web/web_canvas.h"
#include "platform/backend/web/web_files.h"
#include "platform/backend/web/web_gamepad.h"
#include "platform/backend/web/web_keys.h"
#include "platform/backend/web/web_page.h"
#include "platform/backend/web/web_page_api.h"
#include "platform/backend/web/web_pointer_events.h"
#include "platform/backend/web/web_screen.h"
#include "platform/backend/web/web_storage.h"
#include "platform/backend/web/web_system.h"
#include "platform/backend/web/web_visibility.h"
#include "platform/log/log.h"
#include "platform/render/render_frame.h"
#include "platform/render/render_settings.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/application.h"
#include "platform/system/device.h"
#include "platform/time/time.h"
#include "platform/ui/ui_system.h"

namespace sortie::app {
namespace {

// The same choice as the desktop window: the page's scene when it names
// one, else the build list's first scene.
std::string Scene_To_Open(const std::string& asked) {
  if (!asked.empty()) {
    if (Scene_Manager::Has(asked)) return asked;
    Log::Error("The page asked for scene '" + asked + "', which this build does not have; opening the default.");
  }
  return Scene_Manager::Build_List().empty() ? "" : Scene_Manager::Build_List().front();
}

struct Web_Game {
  std::unique_ptr<web::Web_Canvas> canvas;
  std::unique_ptr<gl::Gl_Renderer> renderer;
  Render_Frame frame;
  double lastSeconds = 0;
  bool started = false;
  bool paused = false;
  bool stopped = false;
  int timingVSync = -1, timingRate = -1;
  bool uncapped = false;
  bool askedToKeepStorage = false;
};
Web_Game& Game() {
  static Web_Game game;
  return game;
}

// Vertical sync is the animation frame; with it off and a target rate set
// the loop skips animation frames to keep that rate, as the desktop loop
// paces itself (timers would drift against the display and run frames the
// browser never shows).
void Apply_Frame_Timing(Web_Game& g) {
  const int vsync = Application::VSync_Count(), rate = Application::Target_Frame_Rate();
  if (vsync == g.timingVSync && rate == g.timingRate) return;
  g.timingVSync = vsync;
  g.timingRate = rate;
  web::Set_Main_Loop_Timing(vsync, rate, g.uncapped);
}

// Once: the game gets one quit notification, whether it asked to end or the
// page went away.
void Stop(const char* why) {
  Web_Game& g = Game();
  if (g.stopped) return;
  g.stopped = true;
  web::Cancel_Main_Loop();
  Engine::Application_Quit();
  Shutdown_OpenAL_Audio();
  Application::Keep_Screen_On(false);
  web::Tell_Page_Stopped(why);
}

void Set_Paused(bool paused) {
  Web_Game& g = Game();
  if (paused == g.paused) return;
  g.paused = paused;
  if (paused) Application::Keep_Screen_On(false);
  Audio_System::Get().Set_Suspended(paused);
  Engine::Application_Pause(paused);
  // The time away does not count as one long frame.
  g.lastSeconds = web::Now_Seconds();
}

// Out of sight, under the page's note to turn the device, or with no
// picture (the browser took the GL context): whatever was held is let go
// and the game waits, saved, until the player can see it again.
void Follow_Page() {
  const bool away = web::Page_Hidden() || web::Page_Covered() || !Game().renderer;
  if (away) {
    web::Release_Keys();
    web::Cancel_Pointers();
  }
  Set_Paused(away);
}

// A sortie is being flown: a mission (the scene has the player's spawner)
// in sight, not paused (the options window, the scene opener's fade) and
// before its result.
bool Sortie_In_Flight(const Web_Game& g) {
  if (g.paused || Time::Time_Scale() <= 0 || !Player_Spawner_CS::Instance) return false;
  return !(Mission_Finished_CS::Instance && Mission_Finished_CS::Instance->Has_Started());
}

// Once the first sortie has reached its result the saves hold something a
// player would miss: the browser is asked to keep them.
void Keep_Storage_After_A_Sortie(Web_Game& g) {
  if (g.askedToKeepStorage || !Mission_Finished_CS::Instance || !Mission_Finished_CS::Instance->Has_Started()) return;
  g.askedToKeepStorage = true;
  web::Ask_To_Keep_Storage();
}

void Run_One_Frame() {
  Web_Game& g = Game();
  g.canvas->Update_Size();
  web::Poll_Gamepad();
  const double now = web::Now_Seconds();
  if (g.paused && !Application::Run_In_Background()) {
    g.lastSeconds = now;
    return;
  }
  const double dt = g.started ? now - g.lastSeconds : 1.0 / 60.0;
  g.lastSeconds = now;
  Engine::Run_Frame(dt);
  Application::Keep_Screen_On(Sortie_In_Flight(g));
  Keep_Storage_After_A_Sortie(g);
  if (g.renderer) {  // none while the browser holds the GL context back
    Collect_Render_Frame(g.frame);
    g.renderer->Render(g.frame, &UI_System::Build_Draw_Data());
    web::Report_Frame((web::Now_Seconds() - now) * 1000.0, g.renderer->Last_Frame_Stats());
  }
  if (!g.started) {
    g.started = true;
    web::Tell_Page_Started();
  }
  if (Application::Quit_Requested()) {
    Stop("The game has ended.");
    return;
  }
  Apply_Frame_Timing(g);
}

}  // namespace
}  // namespace sortie::app

int main() {
  using namespace sortie;
  web::Echo_Log_To_Console();
  // The page's state carries the game's fields by the trace's own names.
  runner::Register_Game_Trace_Fields();
  runner::Register_UI_Trace_Fields();
  web::Set_Game_State_Fields([](nlohmann::ordered_json& state) { runner::Trace_Fields::Write(state); });
  content::Register_Scenes();
  layers::Register_Collision_Matrix();
  web::Install_System_Services();
  web::Install_File_Transfer();
  web::Install_Screen_Services();
  web::Install_Local_Storage();
  const std::string language = web::Page_Parameter("lang");
  if (language == "ja") Device::Override_Language(System_Language::Japanese);
  if (language == "en") Device::Override_Language(System_Language::English);

  app::Web_Game& g = app::Game();
  g.canvas = web::Web_Canvas::Open("#canvas");
  if (!g.canvas) {
    web::Tell_Page_Stopped("This browser gives no WebGL2, which the game needs.");
    return 1;
  }
  g.renderer = std::make_unique<gl::Gl_Renderer>();
  // Everything the renderer made went with a lost context: it is let go
  // while GL calls do nothing, and made afresh (shaders, meshes, the
  // glyph atlas) on the context given back.
  g.canvas->Listen_For_Context_Loss(
      [] {
        app::Game().renderer.reset();
        web::Tell_Page_Picture_Lost(true);
        app::Follow_Page();
      },
      [] {
        app::Game().renderer = std::make_unique<gl::Gl_Renderer>();
        web::Tell_Page_Picture_Lost(false);
        app::Follow_Page();
      });
  if (Install_OpenAL_Audio()) web::Keep_Audio_Running();
  web::Listen_For_Pointers(*g.canvas);
  web::Listen_For_Keys();
  web::Listen_For_Visibility({
      [](bool) { app::Follow_Page(); },
      [](bool) { app::Follow_Page(); },
      [] {
        web::Release_Keys();
        web::Cancel_Pointers();
      },
      [] { app::Stop("The game has ended."); },
  });

  if (web::Page_Parameter("novice") == "1") General_Settings_CS::Force_Novice_Mode();
  const std::string scene = app::Scene_To_Open(web::Page_Parameter("scene"));
  if (scene.empty() || !Scene_Manager::Load_Scene_Now(scene)) {
    web::Tell_Page_Stopped("The game has no scene to open.");
    return 1;
  }
  const std::string renderScale = web::Page_Parameter("renderScale");
  if (!renderScale.empty()) Render_Settings::Force_Render_Scale(std::strtof(renderScale.c_str(), nullptr));
  g.uncapped = web::Page_Parameter("uncapped") == "1";
  app::Apply_Frame_Timing(g);
  app::Follow_Page();  // opened in a background tab, or held upright
  // The browser calls the frames from its animation frames from now on.
  web::Run_Main_Loop(app::Run_One_Frame);
  return 0;
}
