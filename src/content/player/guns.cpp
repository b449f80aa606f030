#include "content/player/guns.h"

#include "content/bullets/bullets.h"
#include "content/effects/effects.h"
#include "content/sounds/effect_source.h"
#include "content/sounds/sound_effects.h"
#include "game/player/fire_control.h"
#include "platform/audio/audio_source.h"

namespace sortie::content {

Player_Fire_Control_CS& Add_Guns(Game_Object& aircraft, bool homing) {
  Scene& scene = aircraft.scene();
  auto& guns = aircraft.Add_Component<Player_Fire_Control_CS>();
  guns.forHomingBullet = homing;
  guns.bulletPrefab = homing ? Build_Player_Homing_Bullet : Build_Player_Bullet;
  guns.muzzleFirePrefab = Build_Muzzle_Flash_Effect;
  // Left first, at x = -1.7, then right at +1.7. Arm() reads the sign of x to tell the sides
  // apart, so it must stay negative on the left.
  for (float side : {-1.0f, 1.0f}) {
    Game_Object& point = scene.Create_Object(side < 0 ? kFire_Point_Left : kFire_Point_Right, &aircraft.transform);
    point.transform.Set_Local_Position(Vec3(side * 1.7f, -0.1f, 2.4f));
    guns.firePointTranforms.push_back(point.transform);
  }
  Audio_Source& gunSound = Add_Effect_Source(scene.Create_Object("Gun_Sound", &aircraft.transform));
  gunSound.playOnAwake = false;
  guns.fireAudioSource = gunSound;
  guns.audioClip = Gun_Sound();
  // The bullets' layer keeps them off this aircraft and off one another
  // (the game's layer matrix, which physics keeps for every scene).
  return guns;
}

}  // namespace sortie::content
