#pragma once
// The runner's scripted input and bot on the on-screen controls, worked by
// the Control_Presser as a finger would: these add the runner's words when
// a script names what the scene does not have.
#include <string>

namespace sortie::runner {

// Pointer down (true) or up on every control of that name ("fire", "stick", ...);
// up lets go at once, whoever else holds the control. A missing control
// logs an error line.
void Press_Control(const std::string& controlName, bool down);
// The scene's on-screen stick: a value (which also marks it touched), or let go.
// A scene with no stick logs an error line.
void Set_Stick(float horizontal, float vertical);
void Release_Stick();
// A full click on the first button of that name that is shown and
// interactable (else such a toggle); a warning line when there is none.
void Click(const std::string& objectName);

}  // namespace sortie::runner
