#pragma once
// The options window of a scene, with the button that opens it: a gear in
// the top-left corner of the screen, on a canvas of its own (laid out for a
// phone in landscape, both languages). Build it after the scene's HUD, so it
// finds the radar, the reticle and the frame counter it switches.
//
// Escape closes the sub-panel or the window on top; with none open it opens
// the window through the gear.
//
// Stable object names for scripted clicks: "Options_Button", "Close_Button",
// "Back_To_Menu_Button" (shown only where a player spawner is, i.e. in a
// mission), "Warning_Button" / "Warning_Close_Button", "License_Button" /
// "License_Close_Button", "Quit_Button" (desktop only) / "Quit_Confirm_Button" /
// "Quit_Cancel_Button", and one toggle each: "Rendering_Toggle_0" ..
// "Rendering_Toggle_3", "Sea_Quality_Toggle_0", "Sea_Quality_Toggle_1",
// "Difficulty_Toggle_0" (Easy) .. "Difficulty_Toggle_2" (Hard),
// "Reticle_Toggle", "Radar_Toggle", "Invert_Pitch_Toggle",
// "Novice_Mode_Toggle", "BGM_Toggle", "Sound_Toggle", "FPS_Toggle"; and
// "Fullscreen_Button" where the platform can switch full screen.
#include "platform/math/types.h"
#include "platform/scene/scene.h"

namespace sortie {
class Option_Manager_CS;
}

namespace sortie::content {

// Where the gear sits: a corner of the screen (0..1 each) and an offset from
// it in canvas units. The default clears a mission's gauges and countdown.
struct Options_Button_Place {
  Vec2 corner{0, 1};
  Vec2 offset{296, -16};
};

Option_Manager_CS& Build_Options_Window(Scene& scene, Options_Button_Place place = {});

}  // namespace sortie::content
