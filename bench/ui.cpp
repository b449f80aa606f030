// The interface's share of a frame: laying out a HUD and building its draw
// data, and finding what a finger touches. Compare the cost per widget
// between the sizes: it should stay flat (4x the widgets at most ~4.5x the
// time), and a frame whose texts did not change should rasterise nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace sortie {
namespace {

// `groups` gauges as the HUD has them: a rounded panel, a ring filled part of
// the way, a label and a value that changes every frame.
std::vector<Text*> Build_Hud(int groups) {
  Engine::Reset();
  Scene_Manager::Clear_Registry();
  std::vector<Text*> values;
  Scene_Manager::Register("Bench", [&](Scene& s) {
    Canvas& canvas = s.Create_Object("HUD").Add_Component<Canvas>();
    for (int i = 0; i < groups; ++i) {
      Game_Object& panel = s.Create_Object("Panel", &canvas.transform());
      panel.transform.Make_Rect().Anchor_At(Vec2(0, 0), Vec2(150, 60), Vec2(float(i % 8) * 160, float(i / 8 % 12) * 60));
      Image& back = panel.Add_Component<Image>();
      back.shape = Image_Shape::Rounded_Rectangle;
      back.color = Vec4(0, 0, 0, 0.4f);
      Game_Object& ring = s.Create_Object("Ring", &panel.transform);
      ring.transform.Make_Rect().Anchor_At(Vec2(0, 0.5f), Vec2(50, 50), Vec2(5, 0));
      Image& gauge = ring.Add_Component<Image>();
      gauge.shape = Image_Shape::Ring;
      gauge.fillMethod = Fill_Method::Radial;
      gauge.fillAmount = 0.6f;
      Game_Object& label = s.Create_Object("Label", &panel.transform);
      label.transform.Make_Rect().Fill_Parent();
      Text& t = label.Add_Component<Text>();
      t.text = "BOOST";
      t.alignment = Text_Anchor::Upper_Right;
      Game_Object& value = s.Create_Object("Value", &panel.transform);
      value.transform.Make_Rect().Fill_Parent();
      Text& v = value.Add_Component<Text>();
      v.alignment = Text_Anchor::Lower_Right;
      v.fontSize = 20;
      values.push_back(&v);
    }
  });
  Scene_Manager::Load_Scene_Now("Bench");
  return values;
}

void BM_Build_Draw_Data(benchmark::State& state) {
  const std::vector<Text*> values = Build_Hud(int(state.range(0)));
  int frame = 0;
  size_t vertices = 0;
  for (auto _ : state) {
    ++frame;
    for (Text* v : values) v->text = std::to_string(frame % 100) + " fps";
    vertices = UI_System::Build_Draw_Data().vertices.size();
    benchmark::DoNotOptimize(vertices);
  }
  Engine::Reset();  // the scene goes before the program's statics do
  state.counters["vertices"] = double(vertices);
  state.counters["per_group"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Build_Draw_Data)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  Build_Hud(int(state.range(0)));
  float x = 0;
  for (auto _ : state) {
    x = x > 1280 ? 0 : x + 37;
    benchmark::DoNotOptimize(UI_System::Raycast(Vec2(x, 300)));
  }
  Engine::Reset();
  state.counters["per_group"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Raycast)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sortie
