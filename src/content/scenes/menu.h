#pragma once
// The menu: the mission selector first, then the aircraft selector and the
// start dialog, over 3D views of the missions and aircraft.
#include <functional>

#include "platform/scene/scene.h"

namespace sortie::content {

void Build_Menu(Scene& scene);

// Where the scoreboard and the options window join the menu. The scoreboard
// hook returns what opens it (empty: no Score button) and calls
// `backToMissions` when it closes.
std::function<void()> Menu_Scoreboard_Hook(Scene& scene, std::function<void()> backToMissions);
void Menu_Options_Hook(Scene& scene);

}  // namespace sortie::content
