// Frame time of the "Flight_Test" scene in a window on the software
// renderer (run under xvfb-run): one frame of the engine, gathering what to
// draw, drawing it and showing it. Counters give the work of one frame: draw
// calls, state changes (program, blend, depth, texture and target switches,
// uniform uploads), vertex rebinds (instance offsets, vertex arrays: cheap),
// triangles.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/<tree>/bench/bench_render_flight_test
//
// Compare within one run: the scene at render scale 0.5 against 1.0, and the
// frame with and without showing it (what the window system's copy costs).
#include <benchmark/benchmark.h>

#include <memory>

#include "content/scene_list.h"
#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/gl_renderer.h"
#include "platform/backend/glfw/glfw_window.h"
#include "platform/render/render_frame.h"
#include "platform/render/render_settings.h"
#include "platform/scene/engine.h"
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

void Flight_Test_Frame(benchmark::State& state, float renderScale, bool show) {
  Bench_Window& w = Window();
  if (!w.window) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  content::Register_Scenes();
  Scene_Manager::Load_Scene_Now("Flight_Test");
  Render_Settings::Set_Render_Scale(renderScale);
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
  for (int i = 0; i < 30; ++i) one_frame();  // meshes uploaded, shaders compiled
  for (auto _ : state) one_frame();
  const Render_Stats stats = w.renderer->Last_Frame_Stats();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["state_changes"] = stats.stateChanges;
  state.counters["vertex_rebinds"] = stats.vertexRebinds;
  state.counters["uploads"] = stats.bufferUploads;
  state.counters["triangles"] = double(stats.triangles);
  state.counters["instances"] = stats.instances;
  Engine::Reset();
}

BENCHMARK_CAPTURE(Flight_Test_Frame, scale_1_shown, 1.0f, true)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK_CAPTURE(Flight_Test_Frame, scale_0_5_shown, 0.5f, true)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK_CAPTURE(Flight_Test_Frame, scale_1_not_shown, 1.0f, false)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK_CAPTURE(Flight_Test_Frame, scale_0_5_not_shown, 0.5f, false)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
