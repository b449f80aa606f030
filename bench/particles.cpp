// One particle update of enemy shells: every shell swept against the
// colliders of a ship group, every one of them striking. Compare the per-shell
// cost between the sizes, and against shells that fly free or do not collide.
#include <benchmark/benchmark.h>

#include <functional>

#include "platform/math/rotation.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

namespace sortie {
namespace {

constexpr float kDt = 1.0f / 60;
constexpr float kShell_Speed = 300;  // 5 m an update

// A fleet of 300 hulls, 20 x 15 on a 40 m grid, and a gun battery under each
// one's fire: `shells` particles spread over the fleet, each 3 m short of a hull
// side and flying at it (or, not aimed, flying past between them).
Particle_System& Fleet_Under_Fire(int shells, bool collide) {
  Engine::Reset();
  Scene_Manager::Clear_Registry();
  Particle_System* system = nullptr;
  Scene_Manager::Register("Bench", [&](Scene& s) {
    for (int i = 0; i < 20; ++i)
      for (int j = 0; j < 15; ++j) {
        Game_Object& hull = s.Create_Object("Hull");
        hull.transform.Set_Position(Vec3(i * 40.0f, 0, j * 40.0f));
        Box_Collider& box = hull.Add_Component<Box_Collider>();
        box.size = Vec3(8, 6, 30);
      }
    system = &s.Create_Object("Battery").Add_Component<Particle_System>();
    system->main.simulationSpace = Particle_Space::World;
    system->main.maxParticles = shells;
    system->main.startLifetime = 100;
    system->main.startSpeed = kShell_Speed;
    system->shape.angle = 0;
    system->shape.radius = 0;
    system->emission.rateOverTime = 0;
    system->collision.enabled = collide;
    system->collision.lifetimeLoss = 1;
  });
  Scene_Manager::Load_Scene_Now("Bench");
  return *system;
}

// Puts the shells back where one update takes each into a hull's side.
void Load_Shells(Particle_System& system, int shells, bool aimed) {
  system.Clear();
  for (int k = 0; k < shells; ++k) {
    const int hull = k % 300;
    const float x = (hull / 15) * 40.0f - 7.0f;  // 3 m off the hull's left side at x - 4
    // Not aimed: down the 10 m lane between two rows of hulls, at their height.
    const float z = (hull % 15) * 40.0f + (aimed ? -12.0f + float(k / 300 % 24) : 17.0f + float(k / 300 % 6));
    const float y = -2.0f + 0.1f * float(k % 40);
    system.transform().Set_Position(Vec3(x, y, z));
    system.transform().Set_Rotation(Euler(0, 90, 0));  // facing +x
    system.Emit(1);
  }
}

void Run(benchmark::State& state, bool aimed, bool collide, bool report = true) {
  const int shells = int(state.range(0));
  Particle_System& system = Fleet_Under_Fire(shells, collide);
  system.collision.sendCollisionMessages = report;
  Engine::Run_Frame(kDt);  // wakes everything, builds the broadphase
  int64_t struck = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Load_Shells(system, shells, aimed);
    state.ResumeTiming();
    system.Simulate(kDt);
    struck += int64_t(shells) - int64_t(system.Count());
  }
  state.SetItemsProcessed(state.iterations() * shells);
  state.counters["struck_per_update"] = double(struck) / double(state.iterations());
  Engine::Reset();
}

void BM_Shells_Striking(benchmark::State& state) { Run(state, true, true); }
void BM_Shells_Striking_Unreported(benchmark::State& state) { Run(state, true, true, false); }
void BM_Shells_Flying_Past(benchmark::State& state) { Run(state, false, true); }
void BM_Shells_Without_Collision(benchmark::State& state) { Run(state, true, false); }

BENCHMARK(BM_Shells_Striking)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Shells_Striking_Unreported)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Shells_Flying_Past)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Shells_Without_Collision)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sortie
