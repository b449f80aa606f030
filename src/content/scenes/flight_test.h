#pragma once
#include "platform/scene/scene.h"

namespace sortie::content {

// A scene to look at: sea and sky, islands and ships, a fighter flying a
// gentle circle with the camera behind it, and the flight HUD.
// Objects a test may switch: "Sea_High" and "Sea_Simple" (one is active).
void Build_Flight_Test(Scene& scene);
// The same world without its HUD: sea and sky, islands and ships, the two
// fighters and the chase camera ("Main_Camera").
void Add_Showcase_Flight(Scene& scene);

}  // namespace sortie::content
