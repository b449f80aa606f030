// Frame time of the "Flight_Test" and "Flight_Training" scenes in a window
// on the software renderer (run under xvfb-run): one frame of the engine,
// gathering what to draw, drawing it and showing it. Counters give the work of one frame: draw
// calls, state changes (program, blend, depth, texture and target switches,
// uniform uploads), vertex rebinds (instance offsets, vertex arrays: cheap),
// triangles.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/<tree>/bench/bench_render_flight_test
//
// Compare within one run: the scene at render scale 0.5 against 1.0, the
// frame with and without showing it (what the window system's copy costs),
// and the simple sea and the vignette against the scene as authored.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/scene_list.h"
#include "game/core/layers.h"
#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/gl_renderer.h"
#include "platform/backend/glfw/glfw_window.h"
#include "platform/object/game_object.h"
#include "platform/render/post_processing.h"
#include "platform/render/render_frame.h"
#include "platform/render/render_settings.h"
#include "platform/render/sea_surface.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace sortie;

struct Bench_Window {
  std::unique_ptr<glfw::Glfw_Window> window;
  std::unique_ptr<gl::Gl_Renderer> renderer;
};

// One window for the whole run, made on first use at 1280 x 720.
Bench_Window& Window() {
  static Bench_Window w = [] {
    Bench_Window made;
    glfw::Window_Settings settings;
    settings.width = 1280;
    settings.height = 720;
    settings.title = "Sortie benchmark";
    made.window = glfw::Glfw_Window::Open(settings);
    if (made.window) {
      made.window->Set_Swap_Interval(0);
      made.renderer = std::make_unique<gl::Gl_Renderer>();
    }
    return made;
  }();
  return w;
}

double Process_Cpu_Ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) * 1e-3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

enum class Variant { As_Authored, Simple_Sea, Vignette };

// The scene's own options window shows the saved sea as it starts, so this
// runs after the first frame. As authored, the sea is the high-quality one.
void Apply(Variant variant) {
  const Sea_Quality shown = variant == Variant::Simple_Sea ? Sea_Quality::Simple : Sea_Quality::High;
  for (Sea_Surface* sea : Scene_Manager::Active().Find_Objects_Of_Type<Sea_Surface>(true))
    sea->gameObject().Set_Active(sea->quality == shown);
  if (variant == Variant::Vignette)
    if (Post_Processing_Volume* volume = Post_Processing_Volume::Current()) volume->vignette.intensity = 0.4f;
}

// What was drawn, read back from the scene and the renderer's settings
// rather than from the case's name: a figure is only worth its label.
std::string Drawn_Label(const char* scene, const glfw::Glfw_Window& window) {
  std::string seas;
  for (Sea_Surface* sea : Scene_Manager::Active().Find_Objects_Of_Type<Sea_Surface>(false))
    seas += std::string(seas.empty() ? "" : "+") + (sea->quality == Sea_Quality::High ? "high" : "simple");
  const float scale = Render_Settings::Render_Scale();
  const int width = window.Framebuffer_Width(), height = window.Framebuffer_Height();
  char label[200];
  std::snprintf(label, sizeof label, "%s, render scale %.2f, %s sea, %dx%d window, %dx%d scene", scene, scale,
                seas.empty() ? "no" : seas.c_str(), width, height, int(std::lround(width * scale)),
                int(std::lround(height * scale)));
  return label;
}

void Scene_Frame(benchmark::State& state, const char* scene, float renderScale, bool show, Variant variant,
                 bool passTimes = false) {
  Bench_Window& w = Window();
  if (!w.window) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  content::Register_Scenes();
  layers::Register_Collision_Matrix();
  Scene_Manager::Load_Scene_Now(scene);
  // Forced, as the screenshot's --render-scale is: the options window's
  // start would otherwise put the saved step back.
  Render_Settings::Force_Render_Scale(renderScale);
  Render_Frame frame;
  auto one_frame = [&] {
    w.window->Poll_Events();
    Engine::Run_Frame(1.0 / 60.0);
    Collect_Render_Frame(frame);
    w.renderer->Render(frame, &UI_System::Build_Draw_Data());
    if (show) {
      w.window->Swap_Buffers();
    } else {
      glFinish();
    }
  };
  one_frame();
  Apply(variant);
  for (int i = 0; i < 30; ++i) one_frame();  // meshes uploaded, shaders compiled
  state.SetLabel(Drawn_Label(scene, *w.window));
  w.renderer->Set_Pass_Timing(passTimes);
  gl::Gl_Renderer::Pass_Times sum;
  const double cpuBefore = Process_Cpu_Ms();
  for (auto _ : state) {
    one_frame();
    if (passTimes) {
      const gl::Gl_Renderer::Pass_Times t = w.renderer->Last_Pass_Times();
      sum.clear += t.clear, sum.opaque += t.opaque, sum.sea += t.sea, sum.sky += t.sky;
      sum.transparent += t.transparent, sum.effects += t.effects, sum.post += t.post, sum.ui += t.ui;
    }
  }
  w.renderer->Set_Pass_Timing(false);
  if (passTimes) {
    const double n = double(state.iterations());
    state.counters["ms_clear"] = sum.clear / n;
    state.counters["ms_opaque"] = sum.opaque / n;
    state.counters["ms_sea"] = sum.sea / n;
    state.counters["ms_sky"] = sum.sky / n;
    state.counters["ms_transparent"] = sum.transparent / n;
    state.counters["ms_effects"] = sum.effects / n;
    state.counters["ms_post"] = sum.post / n;
    state.counters["ms_ui"] = sum.ui / n;
  }
  // The work of every thread (the rasteriser's too): what the frame costs
  // the machine, and less swayed than the frame time by other work on it.
  state.counters["cpu_ms_all_threads"] = (Process_Cpu_Ms() - cpuBefore) / double(state.iterations());
  const Render_Stats stats = w.renderer->Last_Frame_Stats();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["state_changes"] = stats.stateChanges;
  state.counters["vertex_rebinds"] = stats.vertexRebinds;
  state.counters["uploads"] = stats.bufferUploads;
  state.counters["triangles"] = double(stats.triangles);
  state.counters["instances"] = stats.instances;
  // What the interface covers (overlaps counted as often as drawn).
  const UI_Draw_Data& ui = UI_System::Build_Draw_Data();
  double uiPixels = 0;
  for (size_t i = 0; i + 2 < ui.indices.size(); i += 3) {
    const Vec2 a = ui.vertices[ui.indices[i]].position, b = ui.vertices[ui.indices[i + 1]].position,
               c = ui.vertices[ui.indices[i + 2]].position;
    uiPixels += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
  }
  state.counters["ui_pixels"] = uiPixels;
  state.counters["ui_triangles"] = double(ui.indices.size() / 3);
  Engine::Reset();
}

// With --benchmark_repetitions, "min" is the repetition least disturbed by
// other work on the machine (the rasteriser's threads share every core).
double Least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

#define SCENE_CASE(function, name, ...)                                                                    \
  BENCHMARK_CAPTURE(function, name, __VA_ARGS__)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3) \
      ->ComputeStatistics("min", Least)

void Flight_Test(benchmark::State& state, float renderScale, bool show, Variant variant) {
  Scene_Frame(state, "Flight_Test", renderScale, show, variant);
}
void Flight_Training(benchmark::State& state, float renderScale, bool show, Variant variant) {
  Scene_Frame(state, "Flight_Training", renderScale, show, variant);
}
// Each pass waited for and timed (glFinish between them): where the pixels go.
void Flight_Training_Passes(benchmark::State& state, float renderScale, bool show, Variant variant) {
  Scene_Frame(state, "Flight_Training", renderScale, show, variant, true);
}

SCENE_CASE(Flight_Test, scale_1_shown, 1.0f, true, Variant::As_Authored);
SCENE_CASE(Flight_Test, scale_0_5_shown, 0.5f, true, Variant::As_Authored);
SCENE_CASE(Flight_Test, scale_1_not_shown, 1.0f, false, Variant::As_Authored);
SCENE_CASE(Flight_Test, scale_0_5_not_shown, 0.5f, false, Variant::As_Authored);
// What the high-quality sea and the post pass cost, against scale_1_not_shown.
SCENE_CASE(Flight_Test, scale_1_simple_sea_not_shown, 1.0f, false, Variant::Simple_Sea);
SCENE_CASE(Flight_Test, scale_1_vignette_not_shown, 1.0f, false, Variant::Vignette);
// The scene the game opens on: the trainer, its HUD with radar and target marks.
SCENE_CASE(Flight_Training, scale_1_shown, 1.0f, true, Variant::As_Authored);
SCENE_CASE(Flight_Training, scale_0_5_shown, 0.5f, true, Variant::As_Authored);
SCENE_CASE(Flight_Training, scale_1_not_shown, 1.0f, false, Variant::As_Authored);
// The options' default steps for a small machine: render scale 0.75 and the simple sea.
SCENE_CASE(Flight_Training, scale_0_75_simple_sea_shown, 0.75f, true, Variant::Simple_Sea);
SCENE_CASE(Flight_Training_Passes, scale_1, 1.0f, true, Variant::As_Authored);
SCENE_CASE(Flight_Training_Passes, scale_0_5, 0.5f, true, Variant::As_Authored);
SCENE_CASE(Flight_Training_Passes, scale_0_75_simple_sea, 0.75f, true, Variant::Simple_Sea);

}  // namespace
