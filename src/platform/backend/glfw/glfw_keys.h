#pragma once
// GLFW key codes to the keys the game knows.
#include <optional>

#include "platform/input/input.h"

namespace sortie::glfw {

// Nothing for keys the game does not use.
std::optional<Key> Key_From_Glfw(int glfwKey);

// F11, or Enter (either one) pressed with Alt held: the window goes to or
// from fullscreen. A repeat or a release does not.
bool Toggles_Fullscreen(int glfwKey, int action, int mods);

}  // namespace sortie::glfw
