#pragma once
// The menu's building blocks, in canvas units of a 1280 x 720 landscape
// phone screen: panel canvases, buttons with a focus frame, fixed labels
// that switch to Japanese, and rows of stars.
#include <functional>
#include <string>

#include "platform/math/types.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace sortie {
class Button;
class Canvas;
class Image;
}  // namespace sortie

namespace sortie::content::menu {

inline const Vec4 kPanel_Colour{0.06f, 0.09f, 0.14f, 0.82f};
inline const Vec4 kButton_Colour{0.20f, 0.42f, 0.70f, 1.0f};
inline const Vec4 kPlay_Colour{0.18f, 0.55f, 0.30f, 1.0f};
inline const Vec4 kQuiet_Colour{0.32f, 0.35f, 0.40f, 1.0f};
inline const Vec4 kStar_Colour{1.0f, 0.82f, 0.25f, 1.0f};

// A root canvas with an audio source for its panel's sounds.
Canvas& Add_Panel_Canvas(Scene& scene, const char* name, int sortOrder = 0);

// A button named `name` (stable, for scripts), its label a fixed text that
// switches to Japanese. Anchored like hud::Rect_Object.
Button& Add_Menu_Button(Scene& scene, Transform& parent, const char* name, const std::string& english,
                        const std::string& japanese, Vec2 corner, Vec2 size, Vec2 offset, Vec4 colour,
                        std::function<void()> onClick);
// An arrow button pointing left or right.
Button& Add_Arrow_Button(Scene& scene, Transform& parent, const char* name, bool left, Vec2 corner, Vec2 offset,
                         std::function<void()> onClick);

// A fixed label: English authored here, Japanese put in by UI_Switch_Language_CS.
Text& Add_Fixed_Label(Scene& scene, Transform& parent, const char* name, const std::string& english,
                      const std::string& japanese, int size, Vec2 corner, Vec2 boxSize, Vec2 offset,
                      Text_Anchor alignment = Text_Anchor::Middle_Left);
// A label the menu's components fill in (and adapt for Japanese themselves).
Text& Add_Value_Label(Scene& scene, Transform& parent, const char* name, int size, Vec2 corner, Vec2 boxSize,
                      Vec2 offset, Text_Anchor alignment = Text_Anchor::Middle_Left);

// A row of `count` stars as children of a new object, left to right.
Game_Object& Add_Stars(Scene& scene, Transform& parent, const char* name, int count, Vec2 corner, Vec2 offset,
                       float starSize = 30);

}  // namespace sortie::content::menu
