#pragma once
// The browser's first gamepad with the standard layout, or without one the
// first gamepad read by the standard numbers, copied into Gamepad_Input once
// a frame.
namespace sortie::web {

void Poll_Gamepad();

}  // namespace sortie::web
