// One frame of the homing trainer in a heavy fight: up to 200 homing bullets
// in the air and 50 registered targets, with novice mode on so the lock
// search runs every frame, and a homing target search every frame as if a
// salvo left each frame. The bare scene runs alongside, so the cost of the
// fight reads as a ratio within one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "content/bullets/bullets.h"
#include "content/scene_list.h"
#include "game/core/general_settings.h"
#include "game/core/layers.h"
#include "game/enemy/damage_control_base.h"
#include "game/enemy/npc_id.h"
#include "game/player/bullet_control_homing.h"
#include "game/player/fire_control.h"
#include "game/player/player_spawner.h"
#include "platform/math/random.h"
#include "platform/math/rotation.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace sortie {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kScene_Targets = 7;  // four drones, two gun emplacements, the warship

// Targets spread over a wide cone ahead of the start point, above the sea,
// so that part of them lie in the search cones and need a line of sight.
void Add_Targets(Scene& scene, Vec3 from, int count) {
  for (int i = 0; i < count; ++i) {
    Game_Object& target = scene.Create_Object("Bench_Target");
    const Vec3 offset(Random::Range(-600.0f, 600.0f), Random::Range(-40.0f, 120.0f), Random::Range(300.0f, 2000.0f));
    target.transform.Set_Position(from + offset);
    target.Add_Component<Box_Collider>().size = Vec3(10, 2, 11);
    target.Add_Component<NPC_Damage_Control_Base_CS>().hitPoint = 1e9f;
    auto& id = target.Add_Component<NPC_ID_CS>();
    id.idProp.Name = "Bench Target";
  }
}

class Fight {
 public:
  Fight(int bullets, int extraTargets) : wantedBullets(bullets) {
    Engine::Reset();
    Scene_Manager::Clear_Registry();
    Random::Seed(7);
    content::Register_Scenes();
    layers::Register_Collision_Matrix();
    General_Settings_CS::Current_Option_Data.Novice_Mode = true;
    Scene_Manager::Load_Scene_Now("Flight_Training_Homing");
    Transform& aircraft = *Player_Spawner_CS::Player_Transform;
    startPosition = aircraft.Position();
    startRotation = aircraft.Rotation();
    guns = aircraft.gameObject().Get_Component<Player_Fire_Control_CS>();
    Add_Targets(Scene_Manager::Active(), startPosition, extraTargets);
    General_Settings_CS::IsFireButtonPressing = true;
    // Bullets join over one lifetime, so they also leave a few at a time.
    for (int frame = 0; frame < 240; ++frame) {
      Top_Up(std::min(wantedBullets, wantedBullets * frame / 180));
      Run_Frame();
    }
  }
  ~Fight() {
    General_Settings_CS::IsFireButtonPressing = false;
    General_Settings_CS::Current_Option_Data.Novice_Mode = false;
    Engine::Reset();
  }

  long Bullets_Made() const { return bulletsMade; }

  // The aircraft is put back at the start before each frame, so the fight
  // stays in front of it however long the benchmark runs.
  void Run_Frame() {
    Transform& aircraft = *Player_Spawner_CS::Player_Transform;
    aircraft.Set_Position_And_Rotation(startPosition, startRotation);
    target = guns->Get_Traget();
    Top_Up(wantedBullets);
    Engine::Run_Frame(kFrame);
  }

 private:
  // New bullets leave from just ahead of the nose with some spread, each
  // chasing the target of this frame's search.
  void Top_Up(int wanted) {
    live.erase(std::remove_if(live.begin(), live.end(),
                              [](const Ref<Player_Bullet_Control_Homing_CS>& b) { return !b || b->Is_Dead(); }),
               live.end());
    Scene& scene = Scene_Manager::Active();
    while (int(live.size()) < wanted) {
      ++bulletsMade;
      const Quat spread = startRotation * Euler(Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f), 0);
      Game_Object& bullet = scene.Instantiate(content::Build_Player_Homing_Bullet, startPosition + spread * Vec3(0, 0, 6), spread);
      auto* homing = bullet.Get_Component<Player_Bullet_Control_Homing_CS>();
      homing->Set_Target_Transform(target);
      live.emplace_back(homing);
    }
  }

  int wantedBullets;
  long bulletsMade = 0;
  Vec3 startPosition{0};
  Quat startRotation = Identity_Rotation();
  Ref<Player_Fire_Control_CS> guns;
  Ref<Transform> target;
  std::vector<Ref<Player_Bullet_Control_Homing_CS>> live;
};

void BM_Flight_Training_Frame(benchmark::State& state) {
  const int bullets = int(state.range(0));
  const int targets = int(state.range(1));
  Fight fight(bullets, targets - kScene_Targets);
  const long madeBefore = fight.Bullets_Made();
  for (auto _ : state) fight.Run_Frame();
  // Bullets that strike are replaced: this many strike (and are made) a frame.
  state.counters["newBullets"] = double(fight.Bullets_Made() - madeBefore) / double(state.iterations());
  state.counters["bullets"] = bullets;
  state.counters["targets"] = targets;
}
// With --benchmark_repetitions, "min" is the repetition least disturbed by
// whatever else the machine runs (a shared machine spreads the medians).
double Least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_Flight_Training_Frame)
    ->ComputeStatistics("min", Least)
    ->Args({0, kScene_Targets})
    ->Args({100, 25})
    ->Args({200, 50})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sortie
