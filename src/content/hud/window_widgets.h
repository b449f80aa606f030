#pragma once
// What the game's windows (the continue window, the result, the options)
// are built of besides the HUD widgets: the panel they stand on and the clip
// they open and close with.
#include "platform/animation/animation_clip.h"
#include "platform/math/types.h"
#include "platform/scene/scene.h"

namespace sortie::content::hud {

// A rounded panel centred on `canvas` that catches the touches on it, so
// nothing under the window is pressed through its gaps.
Game_Object& Add_Window_Panel(Scene& scene, Transform& canvas, const char* name, Vec2 size, Vec4 colour);

// A window grows from slightly small as it fades in, and shrinks away a
// little faster, so the choice feels taken.
Clip_Ref Window_Clip(const char* name, bool opening);

}  // namespace sortie::content::hud
