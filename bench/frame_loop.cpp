// The frame loop's own costs: behaviours updated, objects made and destroyed,
// routines resumed. Compare per-item costs between the sizes.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/routine/routine.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"

namespace sortie {
namespace {

// The loop's own cost: each Update only touches the behaviour itself.
class Counter final : public Behaviour {
 public:
  void Update() override { frames += 1; }
  int frames = 0;
};

// A behaviour with a little real work: it moves its object.
class Mover final : public Behaviour {
 public:
  void Update() override { transform().Set_Local_Position(transform().Local_Position() + Vec3(0, 0, Time::Delta_Time())); }
};

class Waiter final : public Behaviour {
 public:
  void Start() override { Start_Routine(Tick()); }
  Routine Tick() {
    while (true) co_await Next_Frame{};
  }
};

void Fresh_Scene(std::function<void(Scene&)> build) {
  Engine::Reset();
  Scene_Manager::Clear_Registry();
  Scene_Manager::Register("Bench", std::move(build));
  Scene_Manager::Load_Scene_Now("Bench");
}

template <class B>
void BM_Frame_With(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Fresh_Scene([n](Scene& s) {
    for (int i = 0; i < n; ++i) s.Create_Object("object").Add_Component<B>();
  });
  Engine::Run_Frame(1.0 / 60);  // starts them
  for (auto _ : state) Engine::Run_Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);
  Engine::Reset();
}
BENCHMARK(BM_Frame_With<Counter>)->Name("BM_Frame_With_Behaviours")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_With<Mover>)->Name("BM_Frame_With_Moving_Objects")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Instantiate_And_Destroy(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Fresh_Scene([](Scene&) {});
  const Template tmpl = [](Game_Object& root) {
    root.Add_Component<Mover>();
    root.scene().Create_Object("part", &root.transform).Add_Component<Mover>();
  };
  for (auto _ : state) {
    Scene& scene = Scene_Manager::Active();
    for (int i = 0; i < n; ++i) scene.Destroy(scene.Instantiate(tmpl, Vec3(float(i), 0, 0)));
    Engine::Run_Frame(1.0 / 60);  // the destruction happens at its end
  }
  state.SetItemsProcessed(state.iterations() * n);
  Engine::Reset();
}
BENCHMARK(BM_Instantiate_And_Destroy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Destroying n objects that are children of one surviving parent, against
// the same n as roots: the flush must stay linear in both.
void BM_Destroy_Siblings(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool siblings = state.range(1) != 0;
  Fresh_Scene([](Scene& s) { s.Create_Object("parent"); });
  for (auto _ : state) {
    state.PauseTiming();
    Scene& scene = Scene_Manager::Active();
    Transform* parent = siblings ? &scene.Find("parent")->transform : nullptr;
    std::vector<Game_Object*> made;
    made.reserve(size_t(n));
    for (int i = 0; i < n; ++i) made.push_back(&scene.Create_Object("child", parent));
    state.ResumeTiming();
    for (Game_Object* o : made) scene.Destroy(*o);
    Engine::Run_Frame(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetLabel(siblings ? "siblings" : "roots");
  Engine::Reset();
}
BENCHMARK(BM_Destroy_Siblings)->ArgsProduct({{1000, 16000}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_Resume_Routines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Fresh_Scene([n](Scene& s) {
    for (int i = 0; i < n; ++i) s.Create_Object("waiter").Add_Component<Waiter>();
  });
  Engine::Run_Frame(1.0 / 60);
  for (auto _ : state) Engine::Run_Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);
  Engine::Reset();
}
BENCHMARK(BM_Resume_Routines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sortie
