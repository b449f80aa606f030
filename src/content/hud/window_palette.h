#pragma once
// The colours every window of the game shares (the continue window, the
// result, the options), so they read as one family: a dark panel, a blue
// button for going on, a red one for giving up or leaving, a grey one for
// the quiet ways back.
#include "platform/math/types.h"

namespace sortie::content::palette {

inline constexpr Vec4 kWindow_Panel{0.06f, 0.09f, 0.14f, 0.9f};
// The panel of a window about a mission, by how far its record has come:
// not yet cleared it is the plain panel; cleared it turns green, and gold
// once every achievement is in.
inline constexpr Vec4 kCleared_Panel{0.08f, 0.22f, 0.14f, 0.9f};
inline constexpr Vec4 kCompleted_Panel{0.32f, 0.24f, 0.06f, 0.9f};
inline constexpr Vec4 kWarning_Panel{0.22f, 0.06f, 0.05f, 0.9f};
inline constexpr Vec4 kGo_On_Button{0.20f, 0.42f, 0.70f, 1.0f};
inline constexpr Vec4 kLeave_Button{0.55f, 0.20f, 0.16f, 1.0f};
inline constexpr Vec4 kQuiet_Button{0.32f, 0.35f, 0.40f, 1.0f};

}  // namespace sortie::content::palette
