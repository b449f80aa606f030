#pragma once
// The page's keyboard as the game's keys (Input::Queue_Key).
#include <optional>
#include <string_view>

#include "platform/input/input.h"

namespace sortie::web {

// A KeyboardEvent.code ("KeyW", "ArrowLeft", "Escape") as a key of the game,
// or nothing. Codes name places on the keyboard, so WASD stays where it is
// whatever the keyboard's layout.
std::optional<Key> Key_From_Code(std::string_view code);

// Listens on the window. Keys the game uses are kept from the page (arrows
// and Space would scroll it); function keys stay the browser's.
void Listen_For_Keys();

// The page lost the focus: every key still held goes up, as its keyup goes
// to another window.
void Release_Keys();

}  // namespace sortie::web
