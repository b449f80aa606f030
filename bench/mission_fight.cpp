// One frame of "Mission_01" in mid-fight: every enemy of the mission alive
// (made too tough to fall), their spawners flying, the radar and its markers
// on, and the player's bullets kept at a count in the air, fired from the
// start point toward the enemies. The bare mission runs alongside, so the
// cost of the bullets reads as a ratio within one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "content/bullets/bullets.h"
#include "content/scene_list.h"
#include "game/core/layers.h"
#include "game/enemy/damage_control_base.h"
#include "game/hud/radar_control.h"
#include "game/player/bullet_control_base.h"
#include "game/player/player_spawner.h"
#include "platform/math/random.h"
#include "platform/math/rotation.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace sortie {
namespace {

constexpr double kFrame = 1.0 / 60;

class Mission_Fight {
 public:
  explicit Mission_Fight(int bullets) : wantedBullets(bullets) {
    Engine::Reset();
    Scene_Manager::Clear_Registry();
    Random::Seed(7);
    content::Register_Scenes();
    layers::Register_Collision_Matrix();
    Scene_Manager::Load_Scene_Now("Mission_01");
    // A few frames bring the spawners' units and register everyone.
    for (int frame = 0; frame < 3; ++frame) Engine::Run_Frame(kFrame);
    Make_Enemies_Tough();
    Transform& aircraft = *Player_Spawner_CS::Player_Transform;
    startPosition = aircraft.Position();
    startRotation = aircraft.Rotation();
    for (int frame = 0; frame < 240; ++frame) {
      Top_Up(std::min(wantedBullets, wantedBullets * frame / 120));
      Step();
    }
  }
  ~Mission_Fight() { Engine::Reset(); }

  // The aircraft is held at the start, so the fight stays where it began.
  void Run_Frame() {
    Top_Up(wantedBullets);
    Step();
  }
  size_t Enemies() const { return Radar_Control_CS::Instance ? Radar_Control_CS::Instance->Radar_Prop_Dic.size() : 0; }
  long Bullets_Made() const { return bulletsMade; }

 private:
  void Step() {
    if (Transform* aircraft = Player_Spawner_CS::Player_Transform.Get())
      aircraft->Set_Position_And_Rotation(startPosition, startRotation);
    Engine::Run_Frame(kFrame);
  }

  static void Make_Enemies_Tough() {
    for (auto* control : Scene_Manager::Active().Find_Objects_Of_Type<NPC_Damage_Control_Base_CS>(true))
      control->hitPoint = 1e9f;
  }

  // Each new bullet heads for one of the registered enemies in turn, with a
  // little spread, from just ahead of the aircraft.
  void Top_Up(int wanted) {
    live.erase(std::remove_if(live.begin(), live.end(),
                              [](const Ref<Player_Bullet_Control_Base_CS>& b) { return !b || b->Is_Dead(); }),
               live.end());
    std::vector<Vec3> targets;
    Radar_Control_CS::Instance->Radar_Prop_Dic.For_Each([&](const Ref<Transform>& enemy, const Radar_Prop&) {
      if (enemy) targets.push_back(enemy->Position());
    });
    if (targets.empty()) return;
    Scene& scene = Scene_Manager::Active();
    while (int(live.size()) < wanted) {
      ++bulletsMade;
      const Vec3 from = startPosition + startRotation * Vec3(0, 0, 6);
      const Vec3 to = targets[size_t(bulletsMade) % targets.size()];
      const Quat aim = Look_Rotation(to - from) * Euler(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), 0);
      Game_Object& bullet = scene.Instantiate(content::Build_Player_Bullet, from, aim);
      live.emplace_back(bullet.Get_Component<Player_Bullet_Control_Base_CS>());
    }
  }

  int wantedBullets;
  long bulletsMade = 0;
  Vec3 startPosition{0};
  Quat startRotation = Identity_Rotation();
  std::vector<Ref<Player_Bullet_Control_Base_CS>> live;
};

void BM_Mission_01_Frame(benchmark::State& state) {
  const int bullets = int(state.range(0));
  Mission_Fight fight(bullets);
  const long madeBefore = fight.Bullets_Made();
  for (auto _ : state) fight.Run_Frame();
  state.counters["newBullets"] = double(fight.Bullets_Made() - madeBefore) / double(state.iterations());
  state.counters["bullets"] = bullets;
  state.counters["enemies"] = double(fight.Enemies());
}
double Least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_Mission_01_Frame)->ComputeStatistics("min", Least)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sortie
