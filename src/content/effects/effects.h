#pragma once
// Effect templates: object trees of particle systems, for Instantiate and for
// the prefab settings of the game's components (explosionPrefab,
// hitTargetPrefab, ...). The explosion, the splash and the impact sparks carry
// a removal timer a little longer than their last particle (and their sound);
// the muzzle flash goes with its particles; the looping ones (smoke,
// afterburner) live with whatever they are attached to.
#include "platform/scene/scene.h"

namespace sortie {

// Fireball, flying sparks and a lingering cloud of smoke, about 12 m across.
void Build_Explosion_Effect(Game_Object& root);
// A trail of light smoke for an aircraft, left behind in the world. Its start
// colour is what a damaged aircraft darkens.
void Build_Smoke_Effect(Game_Object& root);
// A column of spray thrown up from the sea and a drifting mist.
void Build_Water_Splash_Effect(Game_Object& root);
// A brief flash at a gun's muzzle, pointing along the object's forward axis.
void Build_Muzzle_Flash_Effect(Game_Object& root);
// A flame from a nozzle, streaming backwards along −z of the object it is
// attached to. Emission starts switched off: the flight control switches it.
void Build_Afterburner_Effect(Game_Object& root);
// Sparks and a flash where a bullet strikes something hard.
void Build_Impact_Sparks_Effect(Game_Object& root);

}  // namespace sortie
