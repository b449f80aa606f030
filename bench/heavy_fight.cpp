// One headless frame of a heavy fight over "Mission_01": 20 gun emplacements
// round the player's aircraft firing bursts of shell particles at it, 10
// fighters chasing it (the mission's two and eight more), 200 of the
// player's bullets kept in the air toward the enemies in turn, and the
// mission HUD's radar, markers and reticle. The aircraft circles among the
// guns on a fixed course, too tough to fall, and every enemy is too tough to
// fall, so the fight stays the same from frame to frame. The bare mission
// runs alongside (the aircraft on the same course, nothing added), so the cost of
// the fight reads as a ratio within one run. The counters show the fight is
// real: shells alive, guns in range and firing, fighters chasing, bullets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/bullets/bullets.h"
#include "content/enemies/enemy_units.h"
#include "content/scene_list.h"
#include "content/scenes/mission_layout.h"
#include "game/core/layers.h"
#include "game/enemy/damage_control_base.h"
#include "game/enemy/fighter_control.h"
#include "game/enemy/fire_collision.h"
#include "game/enemy/fire_control.h"
#include "game/hud/radar_control.h"
#include "game/hud/reticle_control.h"
#include "game/player/bullet_control_base.h"
#include "game/player/damage_control.h"
#include "game/player/flying_control.h"
#include "game/player/player_spawner.h"
#include "platform/math/random.h"
#include "platform/math/rotation.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace sortie {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kGuns = 20;
constexpr int kExtra_Fighters = 8;  // the mission has two
constexpr float kGun_Ring = 300;    // m from the middle of the aircraft's circle
constexpr float kCircle = 100;      // m, the aircraft's circle
constexpr float kSpeed = 45;        // m/s along it
constexpr float kReach = 550;       // m at which a gun emplacement opens fire

struct Fight_Counts {
  double shells = 0, gunsFiring = 0, gunsInRange = 0, fighters = 0, bullets = 0, newBullets = 0;
  double reticleShown = 0, radarProps = 0;
};

class Heavy_Fight {
 public:
  // `heavy` false: the bare mission, the aircraft on the same course.
  explicit Heavy_Fight(bool heavy) : isHeavy(heavy) {
    Engine::Reset();
    Scene_Manager::Clear_Registry();
    Random::Seed(7);
    content::Register_Scenes();
    layers::Register_Collision_Matrix();
    Scene_Manager::Load_Scene_Now("Mission_01");
    Engine::Run_Frame(kFrame);  // the aircraft takes off from its spawner
    Transform& aircraft = *Player_Spawner_CS::Player_Transform;
    startPosition = aircraft.Position();
    centre = Vec3(startPosition.x, 0, startPosition.z + 150);
    if (auto* damage = aircraft.gameObject().Get_Component_In_Children<Player_Damage_Control_CS>()) {
      damage->hitPoint = 1e9f;
      aircraftDamage = *damage;
    }
    if (isHeavy) Build_Fight();
    // A few frames bring the spawners' units and register everyone.
    for (int frame = 0; frame < 3; ++frame) Step();
    // The course is flown from here; the pilot's controls would fight it.
    // (Switched off only now: its start hands the camera its targets.)
    if (auto* flying = aircraft.gameObject().Get_Component<Player_Flying_Control_CS>()) flying->Set_Enabled(false);
    for (auto* control : Scene_Manager::Active().Find_Objects_Of_Type<NPC_Damage_Control_Base_CS>(true))
      control->hitPoint = 1e9f;
    guns = Scene_Manager::Active().Find_Objects_Of_Type<NPC_Fire_Control_CS>(true);
    if (auto reticles = Scene_Manager::Active().Find_Objects_Of_Type<Reticle_Control_CS>(); !reticles.empty())
      reticle = reticles.front();
    for (const NPC_Fire_Control_CS* gun : guns)
      for (const Ref<Particle_System>& system : gun->fireParticleSystems)
        if (system && system->gameObject().Get_Component<NPC_Fire_Collision_CS>()) shellSystems.push_back(system);
    // Ten seconds: the turrets come round, bursts and reloads fall out of step.
    for (int frame = 0; frame < 600; ++frame) {
      if (isHeavy) Top_Up(200 * std::min(frame, 120) / 120);
      Step();
    }
  }
  ~Heavy_Fight() { Engine::Reset(); }

  void Run_Frame() {
    if (isHeavy) Top_Up(200);
    Step();
  }

  // The first aircraft still flies: it was not rammed or shot down.
  bool Aircraft_Alive() const { return aircraftDamage && !aircraftDamage->Is_Dead(); }

  // What the frame holds now; cheap next to the frame (a walk over 20 guns).
  void Count(Fight_Counts& c) const {
    const Transform* aircraft = Player_Spawner_CS::Player_Transform.Get();
    for (const Ref<Particle_System>& shells : shellSystems)
      if (shells) c.shells += double(shells->Count());
    for (const NPC_Fire_Control_CS* gun : guns) {
      if (gun->Is_Firing()) c.gunsFiring += 1;
      if (aircraft && glm::distance(gun->transform().Position(), aircraft->Position()) < kReach) c.gunsInRange += 1;
    }
    c.bullets += double(live.size());
    if (Radar_Control_CS::Instance) c.radarProps += double(Radar_Control_CS::Instance->Radar_Prop_Dic.size());
    if (reticle && reticle->Is_Shown()) c.reticleShown += 1;
  }
  int Fighters_Chasing() const {
    int n = 0;
    for (auto* pilot : Scene_Manager::Active().Find_Objects_Of_Type<NPC_Fighter_Control_CS>())
      if (pilot->Target()) ++n;
    return n;
  }
  long Bullets_Made() const { return bulletsMade; }

 private:
  // The guns ring the ground under the aircraft's circle, far from the
  // mission's own guns (over 1.2 km off, out of their reach), and the new
  // fighters wait round it at 400 m.
  void Build_Fight() {
    Scene& scene = Scene_Manager::Active();
    for (int i = 0; i < kGuns; ++i) {
      const float a = 6.2831853f * float(i) / float(kGuns);
      scene.Instantiate(content::Build_Gun_Emplacement, centre + Vec3(std::sin(a), 0, std::cos(a)) * kGun_Ring);
    }
    for (int i = 0; i < kExtra_Fighters; ++i) {
      const float a = 6.2831853f * (float(i) + 0.5f) / float(kExtra_Fighters);
      content::Add_Fighter_Base(scene, "Fighter_Spawner_Extra",
                                {.unit = content::Build_Enemy_Fighter,
                                 .at = centre + Vec3(std::sin(a) * 400, 180 + 10 * float(i), std::cos(a) * 400),
                                 .heading = glm::degrees(a) + 180});
    }
  }

  void Step() {
    if (Transform* aircraft = Player_Spawner_CS::Player_Transform.Get()) {
      angle += kSpeed / kCircle * float(kFrame);
      aircraft->Set_Position_And_Rotation(
          centre + Vec3(std::sin(angle) * kCircle, startPosition.y, std::cos(angle) * kCircle),
          Euler(0, glm::degrees(angle) + 90, 0));
    }
    Engine::Run_Frame(kFrame);
  }

  // Each new bullet heads for one of the registered enemies in turn, with a
  // little spread, from just ahead of the aircraft.
  void Top_Up(int wanted) {
    live.erase(std::remove_if(live.begin(), live.end(),
                              [](const Ref<Player_Bullet_Control_Base_CS>& b) { return !b || b->Is_Dead(); }),
               live.end());
    Transform* aircraft = Player_Spawner_CS::Player_Transform.Get();
    if (!aircraft || !Radar_Control_CS::Instance) return;
    targets.clear();
    Radar_Control_CS::Instance->Radar_Prop_Dic.For_Each([&](const Ref<Transform>& enemy, const Radar_Prop&) {
      if (enemy) targets.push_back(enemy->Position());
    });
    if (targets.empty()) return;
    Scene& scene = Scene_Manager::Active();
    const Vec3 from = aircraft->Position() + aircraft->Rotation() * Vec3(0, 0, 6);
    while (int(live.size()) < wanted) {
      ++bulletsMade;
      const Vec3 to = targets[size_t(bulletsMade) % targets.size()];
      const Quat aim = Look_Rotation(to - from) * Euler(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), 0);
      Game_Object& bullet = scene.Instantiate(content::Build_Player_Bullet, from, aim);
      live.emplace_back(bullet.Get_Component<Player_Bullet_Control_Base_CS>());
    }
  }

  bool isHeavy;
  Vec3 startPosition{0};
  Vec3 centre{0};
  float angle = 0;
  long bulletsMade = 0;
  std::vector<NPC_Fire_Control_CS*> guns;
  std::vector<Ref<Particle_System>> shellSystems;  // the tracers, not the muzzle flames
  Reticle_Control_CS* reticle = nullptr;
  Ref<Player_Damage_Control_CS> aircraftDamage;
  std::vector<Vec3> targets;
  std::vector<Ref<Player_Bullet_Control_Base_CS>> live;
};

void BM_Heavy_Fight_Frame(benchmark::State& state) {
  Heavy_Fight fight(state.range(0) != 0);
  const long madeBefore = fight.Bullets_Made();
  Fight_Counts counts;
  for (auto _ : state) {
    fight.Run_Frame();
    fight.Count(counts);
  }
  if (!fight.Aircraft_Alive()) {
    state.SkipWithError("the aircraft was lost: the fight ended");
    return;
  }
  const double n = double(state.iterations());
  state.counters["shells"] = counts.shells / n;
  state.counters["gunsFiring"] = counts.gunsFiring / n;
  state.counters["gunsInRange"] = counts.gunsInRange / n;
  state.counters["fighters"] = fight.Fighters_Chasing();
  state.counters["bullets"] = counts.bullets / n;
  state.counters["newBullets"] = double(fight.Bullets_Made() - madeBefore) / n;
  state.counters["radar"] = counts.radarProps / n;
  state.counters["reticle"] = counts.reticleShown / n;
}
double Least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// 0: the bare mission; 1: the heavy fight.
BENCHMARK(BM_Heavy_Fight_Frame)->ComputeStatistics("min", Least)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sortie
