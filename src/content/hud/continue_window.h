#pragma once
// The window that opens after the aircraft is lost: "Continue" or "Give Up",
// and the warning that asks once more before giving up. Buttons keep stable
// names for scripted clicks: "Continue_Button", "Give_Up_Button",
// "Give_Up_Confirm_Button" and "Close_Button"; the reason for the loss is
// "Continue_Cause_Text".
#include <vector>

#include "platform/scene/scene.h"

namespace sortie {
class Canvas;
class Continue_Manager_CS;
}  // namespace sortie

namespace sortie::content {

// A canvas of its own over the HUD; `hudCanvases` are hidden while it is up.
Continue_Manager_CS& Build_Continue_Window(Scene& scene, const std::vector<Canvas*>& hudCanvases);

}  // namespace sortie::content
