/*
 * Turns the shared spark and splash effects into bullet strikes: each builder names the root and
 * has the particles and removal timer added to it, and the target and water hits also put a
 * positioned sound on that root.
 */
#include "content/bullets/bullets.h"
#include "content/effects/effects.h"
#include "content/sounds/effect_source.h"
#include "content/sounds/sound_effects.h"
#include "platform/audio/audio_source.h"

namespace sortie::content {
namespace {

// Heard where it happens; the effect's own removal ends it.
void Add_Sound(Game_Object& root, Audio_Clip_Ref clip, float volume) {
  auto& source = Add_Effect_Source(root);
  source.clip = std::move(clip);
  source.volume = volume;
  source.spatialBlend = 1;
  source.minDistance = 30;
}

}  // namespace

void Build_Bullet_Hit_Target_Effect(Game_Object& root) {
  root.name = "Bullet_Hit_Target";
  Build_Impact_Sparks_Effect(root);
  Add_Sound(root, Hit_Sound(), 0.8f);
}

void Build_Bullet_Hit_Non_Target_Effect(Game_Object& root) {
  root.name = "Bullet_Hit_Non_Target";
  // No sound is added, so strikes on other solids are silent.
  Build_Impact_Sparks_Effect(root);
}

void Build_Bullet_Hit_Water_Effect(Game_Object& root) {
  root.name = "Bullet_Hit_Water";
  Build_Water_Splash_Effect(root);
  Add_Sound(root, Splash_Sound(), 0.5f);
}

}  // namespace sortie::content
