// The physics world's hot paths: one fixed step with many swept bullets, and
// line casts over a battlefield. Compare per-item costs between the sizes:
// the larger cases keep the same density of colliders over a larger area, as
// a bigger mission would.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/math/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

namespace sortie {
namespace {

void Fresh_Scene(std::function<void(Scene&)> build) {
  Engine::Reset();
  Scene_Manager::Clear_Registry();
  Scene_Manager::Register("Bench", std::move(build));
  Scene_Manager::Load_Scene_Now("Bench");
}

// Ships, guns, buildings and aircraft: boxes, balls and capsules of 5 to 40 m.
void Add_Scenery(Scene& s, Random_Generator& random, int count, float side) {
  for (int i = 0; i < count; ++i) {
    Game_Object& o = s.Create_Object("scenery");
    o.transform.Set_Position({random.Range(-side, side) * 0.5f, random.Range(0, 150), random.Range(-side, side) * 0.5f});
    switch (i % 3) {
      case 0:
        o.Add_Component<Box_Collider>().size = {random.Range(5, 40), random.Range(5, 20), random.Range(5, 40)};
        break;
      case 1:
        o.Add_Component<Sphere_Collider>().radius = random.Range(3, 15);
        break;
      default: {
        Capsule_Collider& c = o.Add_Component<Capsule_Collider>();
        c.radius = random.Range(2, 6);
        c.height = random.Range(10, 30);
        c.direction = 2;
        break;
      }
    }
  }
}

struct Shot {
  Rigidbody* body;
  Vec3 position;
  Vec3 velocity;
};

// Bullets at 300 to 1000 m/s in every direction among the scenery, each swept
// against what lies on its path in the step. With range(2) set the bullets
// are on a layer that ignores itself, as the guns' bullets are; without it
// every pair of bullets that come near one another is tested too.
void BM_Bullet_Step(benchmark::State& state) {
  const int bullets = static_cast<int>(state.range(0));
  const int colliders = static_cast<int>(state.range(1));
  const bool bulletsIgnoreOneAnother = state.range(2) != 0;
  constexpr int kBullet_Layer = 9;
  const float side = 600.0f * std::sqrt(colliders / 300.0f);
  std::vector<Shot> shots;
  Fresh_Scene([&](Scene& s) {
    Random_Generator random(1);
    Add_Scenery(s, random, colliders, side);
    for (int i = 0; i < bullets; ++i) {
      Game_Object& o = s.Create_Object("bullet");
      if (bulletsIgnoreOneAnother) o.layer = kBullet_Layer;
      const Vec3 p(random.Range(-side, side) * 0.5f, random.Range(0, 150), random.Range(-side, side) * 0.5f);
      o.transform.Set_Position(p);
      o.Add_Component<Sphere_Collider>().radius = 0.1f;
      Rigidbody& body = o.Add_Component<Rigidbody>();
      body.useGravity = false;
      shots.push_back({&body, p, random.On_Unit_Sphere() * random.Range(300, 1000)});
    }
  });
  Physics_World& world = Physics_World::Get();
  if (bulletsIgnoreOneAnother) Physics::Ignore_Layer_Collision(kBullet_Layer, kBullet_Layer);
  auto Launch = [&] {
    for (Shot& shot : shots) {
      shot.body->transform().Set_Position(shot.position);
      shot.body->velocity = shot.velocity;
    }
  };
  Launch();
  world.Fixed_Step(0.02f);  // settles the broadphase
  // Each round is a fresh volley flying five steps (a tenth of a second), so
  // the broadphase sees bullets moving on as they do in play. Time per step
  // = time / 5.
  constexpr int kSteps = 5;
  for (auto _ : state) {
    state.PauseTiming();
    Launch();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) world.Fixed_Step(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * bullets * kSteps);
  state.counters["step_us"] = benchmark::Counter(state.iterations() * kSteps, benchmark::Counter::kIsRate |
                                                                              benchmark::Counter::kInvert);
  Engine::Reset();
}
BENCHMARK(BM_Bullet_Step)
    ->ArgNames({"bullets", "colliders", "ignoreEachOther"})
    ->Args({1000, 300, 0})
    ->Args({4000, 1200, 0})
    ->Args({1000, 300, 1})
    ->Args({4000, 1200, 1})
    ->Unit(benchmark::kMicrosecond);

// Lines of sight from aircraft height to points up to range(1) metres away
// (1.5 km for a homing search, 300 m for the lock-on), over a 4 km square of
// scenery.
void BM_Linecast(benchmark::State& state) {
  const int colliders = static_cast<int>(state.range(0));
  const float reach = static_cast<float>(state.range(1));
  const float side = 4000.0f;
  Fresh_Scene([&](Scene& s) {
    Random_Generator random(2);
    Add_Scenery(s, random, colliders, side);
  });
  Physics::Sync_Transforms();
  Random_Generator random(3);
  std::vector<std::pair<Vec3, Vec3>> lines;
  for (int i = 0; i < 1024; ++i) {
    const Vec3 from(random.Range(-side, side) * 0.5f, random.Range(50, 300), random.Range(-side, side) * 0.5f);
    const Vec2 around = random.Inside_Unit_Circle() * reach;
    lines.push_back({from, from + Vec3(around.x, random.Range(-0.2f, 0.0f) * reach, around.y)});
  }
  size_t i = 0;
  int hits = 0;
  Raycast_Hit hit;
  for (auto _ : state) {
    const auto& [from, to] = lines[i++ & 1023];
    hits += Physics::Linecast(from, to, hit, -7169);
  }
  benchmark::DoNotOptimize(hits);
  // Most long lines of sight pass the whole field: their cost is the walk.
  state.counters["hitRate"] = double(hits) / double(state.iterations());
  state.SetItemsProcessed(state.iterations());
  Engine::Reset();
}
BENCHMARK(BM_Linecast)->ArgNames({"colliders", "reach"})->Args({100, 1500})->Args({1000, 1500})->Args({100, 300})->Args({1000, 300});

}  // namespace
}  // namespace sortie
