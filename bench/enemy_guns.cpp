// One headless frame of Mission_01 turned into a heavy fight: 20 guns
// (the mission's six, its ship's two turrets and twelve more round the
// player) firing bursts of shell particles at an aircraft that circles among
// them with its guns held open, the mission's air units on their paths, and
// the radar and markers of the mission HUD. The bare mission runs alongside,
// so the cost of the guns reads as a ratio within one run.
#include <benchmark/benchmark.h>

#include <cmath>

#include "content/enemies/enemy_units.h"
#include "content/scene_list.h"
#include "game/core/general_settings.h"
#include "game/player/flying_control.h"
#include "game/player/player_spawner.h"
#include "platform/math/random.h"
#include "platform/math/rotation.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace sortie {
namespace {

constexpr double kFrame = 1.0 / 60;

class Gun_Fight {
 public:
  explicit Gun_Fight(int extraGuns) {
    Engine::Reset();
    Scene_Manager::Clear_Registry();
    Random::Seed(7);
    content::Register_Scenes();
    Scene_Manager::Load_Scene_Now("Mission_01");
    Transform& aircraft = *Player_Spawner_CS::Player_Transform;
    aircraft.gameObject().Get_Component<Player_Flying_Control_CS>()->Set_Enabled(false);
    Scene& scene = Scene_Manager::Active();
    for (int i = 0; i < extraGuns; ++i) {
      const float a = 6.2831853f * float(i) / float(extraGuns);
      scene.Instantiate(content::Build_Gun_Emplacement, centre + Vec3(std::sin(a), 0, std::cos(a)) * 300.0f - Vec3(0, centre.y, 0));
    }
    General_Settings_CS::IsFireButtonPressing = true;
    for (int i = 0; i < 600; ++i) Frame();  // bursts and shells under way
  }
  void Frame() {
    angle += 45.0f / 250.0f * float(kFrame);
    Transform& aircraft = *Player_Spawner_CS::Player_Transform;
    aircraft.Set_Position(centre + Vec3(std::sin(angle), 0, std::cos(angle)) * 250.0f);
    aircraft.Set_Euler_Angles(Vec3(0, glm::degrees(angle) + 90, 0));
    Engine::Run_Frame(kFrame);
  }

 private:
  Vec3 centre{0, 150, 200};
  float angle = 0;
};

void BM_Mission_Frame(benchmark::State& state) {
  Gun_Fight fight(int(state.range(0)));
  for (auto _ : state) fight.Frame();
}
BENCHMARK(BM_Mission_Frame)->Arg(0)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sortie
