#pragma once
// Building blocks of scenes with the player's guns: the mission objects the
// guns report to, an aircraft with fire points, test bullets whose impact
// effects are named after their kind, and registered enemies.
#include <string>

#include "game/enemy/damage_control_base.h"
#include "game/hud/barrel_indicator.h"
#include "game/mission/score_manager.h"
#include "game/player/fire_control.h"
#include "platform/scene/scene.h"

namespace sortie::test {

// Names of the objects the test bullets' impact effects create.
inline constexpr const char* kHit_Target = "Hit_Target";
inline constexpr const char* kHit_Water = "Hit_Water";
inline constexpr const char* kHit_Non_Target = "Hit_Non_Target";

// The scene controller, score manager, radar and barrel gauge (with its
// slider, notice, label and audio source).
void Add_Mission_Objects(Scene& scene);

struct Bullet_Settings {
  bool homing = false;
  float lifeTime = 3;
  float radius = 0.2f;
};
// A bullet object template like the game's, with named impact effects.
Template Test_Bullet(Bullet_Settings settings = {});

// An aircraft at `position` looking along `rotation` with `firePoints` guns
// side by side; the guns' other settings are their defaults.
Player_Fire_Control_CS& Add_Aircraft(Scene& scene, int firePoints, Template bullet, Vec3 position = Vec3(0),
                                     Quat rotation = Identity_Rotation());

// A registered enemy: identity, damage control and a sphere collider.
Game_Object& Add_Enemy(Scene& scene, const std::string& name, Vec3 position, int type = 1, float radius = 2);

int Count_Objects_Named(const Scene& scene, const std::string& name);

}  // namespace sortie::test
