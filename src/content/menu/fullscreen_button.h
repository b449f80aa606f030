#pragma once
// The full-screen switch, where the platform lets the game work it (a page
// whose browser has the call; the desktop has its key instead): a button in
// the options window and a round one beside the menu's gear. Where it
// cannot, neither is built. Stable object names: "Fullscreen_Button" (the
// options window), "Menu_Fullscreen_Button" (the menu).
#include "platform/math/types.h"
#include "platform/scene/scene.h"

namespace sortie::content {

// A text button on an options panel, its top-left corner `offset` from the
// panel's top-left corner.
void Add_Fullscreen_Button(Scene& scene, Transform& panel, Vec2 offset);

// A disc on a canvas of its own, placed from a corner of the screen (0..1
// each) as the options window's gear is, showing four corners pushed out.
void Build_Menu_Fullscreen_Button(Scene& scene, Vec2 corner, Vec2 offset);

}  // namespace sortie::content
