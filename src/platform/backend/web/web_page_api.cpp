/*
 * Gathers the running game's state into one JSON text for the page, and sends log lines to the
 * browser's console. Report_Frame stores timings and render counts in a shared static, which
 * sortie_state later reads together with the live scene, the input and the log. The program may
 * register a writer that adds fields of its own after the engine's.
 */
#include "platform/backend/web/web_page_api.h"

#include <emscripten/console.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/web/web_audio_resume.h"
#include "platform/backend/web/web_visibility.h"
#include "platform/input/pointer_input.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/application.h"
#include "platform/system/device.h"
#include "platform/system/screen.h"
#include "platform/time/time.h"
#include "platform/ui/toggle.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"

namespace sortie::web {
namespace {

using Json = nlohmann::ordered_json;

constexpr size_t kLog_Lines_In_State = 40;
constexpr int kFrames_Averaged = 60;

struct Frame_Reports {
  // A ring of the latest 60 work times: count goes on rising past 60, and its remainder picks the
  // slot to overwrite.
  double workMs[kFrames_Averaged] = {};
  int count = 0;
  Render_Stats render;
};
Frame_Reports& Reports() {
  static Frame_Reports reports;
  return reports;
}

double Mean_Work_Ms() {
  const Frame_Reports& r = Reports();
  // Until the ring is full only the filled slots count: after 3 reports the sum is divided by 3,
  // not 60. With no report yet the mean is 0.
  const int n = std::min(r.count, kFrames_Averaged);
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += r.workMs[i];
  return n ? sum / n : 0;
}

Json Render_Counts() {
  const Render_Stats& s = Reports().render;
  return {{"drawCalls", s.drawCalls},     {"stateChanges", s.stateChanges}, {"vertexRebinds", s.vertexRebinds},
          {"bufferUploads", s.bufferUploads}, {"triangles", s.triangles},   {"instances", s.instances}};
}

const char* Language_Name(System_Language language) {
  switch (language) {
    case System_Language::English: return "en";
    case System_Language::Japanese: return "ja";
    default: return "other";
  }
}

// Where a user-interface object sits on the screen: user-interface world
// space is screen pixels from the bottom-left.
Json Screen_Box(const Transform& t) {
  const Rect_Box box = UI_Layout::Local_Rect(t);
  const Affine_2D toScreen = Affine_2D::From_Matrix(t.Local_To_World());
  const Vec2 centre = toScreen.Apply(box.Center());
  // A mirrored or turned transform can make the components negative, so the absolute value keeps
  // the reported size positive.
  const Vec2 size = glm::abs(toScreen.Apply_Linear(box.Size()));
  return {{"center", {centre.x, centre.y}}, {"size", {size.x, size.y}}};
}

Json Sticks(const Scene& scene) {
  Json out = Json::array();
  for (On_Screen_Joystick* stick : scene.Find_Objects_Of_Type<On_Screen_Joystick>()) {
    Json s = {{"name", stick->gameObject().name}};
    // Merges the center and size keys into the object that already holds the name.
    s.update(Screen_Box(stick->transform()));
    s["touched"] = stick->Is_Touched();
    s["value"] = {stick->Horizontal(), stick->Vertical()};
    out.push_back(std::move(s));
  }
  return out;
}

Json Controls(const Scene& scene) {
  Json out = Json::array();
  for (Pointer_Trigger* trigger : scene.Find_Objects_Of_Type<Pointer_Trigger>()) {
    Json c = {{"name", trigger->controlName}, {"object", trigger->gameObject().name}};
    c.update(Screen_Box(trigger->transform()));
    c["pressed"] = trigger->Is_Pressed();
    out.push_back(std::move(c));
  }
  return out;
}

// The buttons and toggles drawn now, in drawing order (the last of a name is
// on top), with the ones switched off too: a test taps them by object name.
void Collect_Buttons(const Transform& parent, Json& out) {
  // Only the children are examined, not the parent's own components. Each child is written before
  // its descendants, which gives the drawing order within a canvas.
  for (Transform* child : parent.Children()) {
    const Game_Object& object = child->gameObject();
    // Skipping here drops the whole subtree, as the recursion below is not reached. The same goes
    // for a disabled nested canvas.
    if (!object.Active_In_Hierarchy() || object.Is_Pending_Destroy()) continue;
    if (const Canvas* nested = object.Get_Component<Canvas>(); nested && !nested->Is_Enabled()) continue;
    for (const Selectable* control : object.Get_Components<Selectable>()) {
      // A disabled control is left out, but the object's children are still visited. One that is
      // enabled but not interactable stays in the list with interactable false.
      if (!control->Is_Active_And_Enabled()) continue;
      Json b = {{"name", object.name}};
      b.update(Screen_Box(*child));
      b["interactable"] = control->Is_Interactable();
      if (const auto* toggle = dynamic_cast<const Toggle*>(control)) b["isOn"] = toggle->Is_On();
      out.push_back(std::move(b));
    }
    Collect_Buttons(*child, out);
  }
}

Json Buttons(const Scene& scene) {
  std::vector<Canvas*> roots;
  for (Canvas* c : scene.Find_Objects_Of_Type<Canvas>())
    if (c->Is_Active_And_Enabled() && c->Is_Root()) roots.push_back(c);
  // Canvases with a higher sortOrder come later in the list; the stable sort keeps those with
  // equal order as the scene returned them.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  Json out = Json::array();
  for (const Canvas* canvas : roots) Collect_Buttons(canvas->transform(), out);
  return out;
}

State_Writer& Game_Fields() {
  static State_Writer writer;
  return writer;
}

void Write_Game_Fields(Json& state) {
  // Calling an empty std::function would throw, so without a registered writer the state simply
  // has no game fields.
  if (Game_Fields()) Game_Fields()(state);
}

Json Recent_Log() {
  const std::vector<Log_Line>& lines = Log::Lines();
  Json out = Json::array();
  // With 100 lines this starts at 60 and takes 60 to 99. The comparison comes first because the
  // unsigned subtraction would wrap around when there are fewer than 40.
  const size_t first = lines.size() > kLog_Lines_In_State ? lines.size() - kLog_Lines_In_State : 0;
  for (size_t i = first; i < lines.size(); ++i)
    out.push_back({{"level", lines[i].level == Log_Level::Error ? "error" : "info"},
                   {"text", lines[i].text},
                   {"frame", lines[i].frame}});
  return out;
}

}  // namespace

void Set_Game_State_Fields(State_Writer writer) { Game_Fields() = std::move(writer); }

void Report_Frame(double workMilliseconds, const Render_Stats& stats) {
  Frame_Reports& r = Reports();
  // The slot is chosen before count rises: the first report goes to slot 0, the 60th to slot 59,
  // and the 61st replaces slot 0.
  r.workMs[r.count % kFrames_Averaged] = workMilliseconds;
  ++r.count;
  r.render = stats;
}

void Echo_Log_To_Console() {
  Log::Set_Sink([](const Log_Line& line) {
    if (line.level == Log_Level::Error) {
      emscripten_console_error(line.text.c_str());
    } else {
      emscripten_console_log(line.text.c_str());
    }
  });
}

}  // namespace sortie::web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* sortie_state() {
  using namespace sortie;
  // Static so that the returned pointer outlives the call. The next call overwrites the text, so a
  // caller must copy it before asking again.
  static std::string text;
  // Layout is brought up to date before any box is read, so that the positions of sticks, controls
  // and buttons match the current state of the interface.
  UI_System::Update_Layout();
  const Scene& scene = Scene_Manager::Active();
  web::Json state = {
      {"frame", Time::Frame_Count()},
      {"time", Time::Unscaled_Time()},
      {"scene", Scene_Manager::Active_Scene_Name()},
      {"hidden", web::Page_Hidden()},
      {"covered", web::Page_Covered()},
      {"audioContext", web::Audio_State()},
      {"language", web::Language_Name(Device::Language())},
      {"screen", {{"width", Screen::Width()}, {"height", Screen::Height()}, {"dpiScale", Screen::Dpi_Scale()},
                  {"keptOn", Application::Screen_Kept_On()}, {"canToggleFullscreen", Application::Can_Toggle_Fullscreen()}}},
      {"pointersDown", Pointer_Input::Down_Count()},
      {"sticks", web::Sticks(scene)},
      {"controls", web::Controls(scene)},
      {"buttons", web::Buttons(scene)},
      {"frameWorkMs", web::Mean_Work_Ms()},
      {"render", web::Render_Counts()},
      {"logTotal", Log::Total_Written()},
      {"log", web::Recent_Log()},
  };
  // Runs after the engine's fields are in place: ordered_json keeps insertion order, so new game
  // fields follow them. The writer receives the whole object and could also replace an engine
  // field of the same name.
  web::Write_Game_Fields(state);
  text = state.dump(-1, ' ', false, web::Json::error_handler_t::replace);  // a log line may hold broken UTF-8
  return text.c_str();
}

// A null url is passed on as an empty string, so Open_URL is not handed a null pointer.
EMSCRIPTEN_KEEPALIVE int sortie_open_url(const char* url) { return sortie::Application::Open_URL(url ? url : "") ? 1 : 0; }

}  // extern "C"
