#pragma once
// GLFW key codes to the keys the game knows.
#include <optional>

#include "platform/input/input.h"

namespace sortie::glfw {

// Nothing for keys the game does not use.
std::optional<Key> Key_From_Glfw(int glfwKey);

}  // namespace sortie::glfw
