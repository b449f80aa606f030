#pragma once
// The browser's first gamepad with the standard layout, copied into
// Gamepad_Input once a frame.
namespace sortie::web {

void Poll_Gamepad();

}  // namespace sortie::web
