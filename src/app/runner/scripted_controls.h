#pragma once
// The on-screen controls of the active scene, worked as a finger would: used
// by scripted input and by tests. A missing control logs an error line.
#include <string>

namespace sortie::runner {

// Pointer down (true) or up on every control of that name ("fire", "stick", ...).
void Press_Control(const std::string& controlName, bool down);
// The scene's on-screen stick: a value (which also marks it touched), or let go.
void Set_Stick(float horizontal, float vertical);
void Release_Stick();
// A full click on the first button of that name that is shown and
// interactable; a warning line when there is none.
void Click(const std::string& objectName);

}  // namespace sortie::runner
