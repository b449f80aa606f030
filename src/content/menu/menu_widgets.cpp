/*
 * Builds the menu's canvases, labels, buttons and star rows by creating scene objects and
 * attaching platform components to them. The helpers stack on one another: a menu button is a
 * rectangle with an image face, a fixed label, a Button and a focus frame, and the fixed label is
 * itself a value label with a language switch added. An arrow button has a triangle where the menu
 * button has its text. What a helper returns is a reference into the scene, so the caller can go
 * on adjusting it, and no state is kept here between calls.
 */
#include "content/menu/menu_widgets.h"

#include "content/hud/hud_widgets.h"
#include "content/sounds/effect_source.h"
#include "game/menu/switch_language.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/image.h"

namespace sortie::content::menu {

using hud::Add_Image;
using hud::Rect_Object;

Canvas& Add_Panel_Canvas(Scene& scene, const char* name, int sortOrder) {
  Game_Object& root = scene.Create_Object(name);
  Canvas& canvas = root.Add_Component<Canvas>();
  canvas.sortOrder = sortOrder;
  canvas.matchWidthOrHeight = 1;  // a landscape phone: fit the height
  Add_Effect_Source(root).playOnAwake = false;
  return canvas;
}

// The text starts empty in both languages and wraps at the width of boxSize, so a caller that
// writes long values has to allow for more than one line.
Text& Add_Value_Label(Scene& scene, Transform& parent, const char* name, int size, Vec2 corner, Vec2 boxSize,
                      Vec2 offset, Text_Anchor alignment) {
  Game_Object& o = Rect_Object(scene, name, parent, corner, boxSize, offset);
  Text& t = hud::Add_Label(o, "", "", size, alignment);
  // The components set the face with the text; start from the Latin one.
  t.font = Fonts::Get(Font_Face::Sans);
  t.horizontalOverflow = Horizontal_Overflow::Wrap;
  return t;
}

Text& Add_Fixed_Label(Scene& scene, Transform& parent, const char* name, const std::string& english,
                      const std::string& japanese, int size, Vec2 corner, Vec2 boxSize, Vec2 offset,
                      Text_Anchor alignment) {
  Text& t = Add_Value_Label(scene, parent, name, size, corner, boxSize, offset, alignment);
  t.text = english;
  // The label was made with empty strings, so the English goes straight into the text and the
  // Japanese waits in the component on the same object.
  t.gameObject().Add_Component<UI_Switch_Language_CS>().jpnText = japanese;
  return t;
}

namespace {

// A frame round the button, lit while keys or the pad have the focus on it.
void Add_Focus_Frame(Scene& scene, Game_Object& button, Selectable& control) {
  Game_Object& frame = scene.Create_Object("Focus_Frame", &button.transform);
  Rect_Transform& rect = frame.transform.Make_Rect();
  rect.Fill_Parent();
  // Set after Fill_Parent so that it adds to the stretched rectangle: the ring comes out 14 units
  // wider and higher than the button and frames it from outside.
  rect.sizeDelta = Vec2(14, 14);
  Image& ring = Add_Image(frame, Image_Shape::Rounded_Rectangle, Vec4(1.0f, 0.85f, 0.3f, 1));
  ring.hollow = true;
  ring.lineWidth = 4;
  ring.cornerRadius = 16;
  // Starts unlit; the control is given the ring as its focusGraphic below.
  ring.Set_Enabled(false);
  control.focusGraphic = ring;
}

}  // namespace

Button& Add_Menu_Button(Scene& scene, Transform& parent, const char* name, const std::string& english,
                        const std::string& japanese, Vec2 corner, Vec2 size, Vec2 offset, Vec4 colour,
                        std::function<void()> onClick) {
  Game_Object& o = Rect_Object(scene, name, parent, corner, size, offset);
  Image& face = Add_Image(o, Image_Shape::Rounded_Rectangle, colour);
  face.cornerRadius = 12;
  face.raycastTarget = true;
  // The label's box is as large as the button, so the text is centred on the face and wraps at its
  // edges.
  Add_Fixed_Label(scene, o.transform, "Label", english, japanese, 28, Vec2(0.5f), size, Vec2(0),
                  Text_Anchor::Middle_Center);
  Button& button = o.Add_Component<Button>();
  button.onClick = std::move(onClick);
  Add_Focus_Frame(scene, o, button);
  return button;
}

Button& Add_Arrow_Button(Scene& scene, Transform& parent, const char* name, bool left, Vec2 corner, Vec2 offset,
                         std::function<void()> onClick) {
  Game_Object& o = Rect_Object(scene, name, parent, corner, Vec2(84, 110), offset);
  Image& pad = Add_Image(o, Image_Shape::Rounded_Rectangle, Vec4(0.06f, 0.09f, 0.14f, 0.55f));
  pad.raycastTarget = true;
  Game_Object& mark = Rect_Object(scene, "Arrow", o.transform, Vec2(0.5f), Vec2(46, 60), Vec2(0));
  Image& triangle = Add_Image(mark, Image_Shape::Triangle, Vec4(1, 1, 1, 0.9f));
  triangle.direction = left ? Shape_Direction::Left : Shape_Direction::Right;
  Button& button = o.Add_Component<Button>();
  button.onClick = std::move(onClick);
  Add_Focus_Frame(scene, o, button);
  return button;
}

Game_Object& Add_Stars(Scene& scene, Transform& parent, const char* name, int count, Vec2 corner, Vec2 offset,
                       float starSize) {
  Game_Object& row = Rect_Object(scene, name, parent, corner, Vec2(starSize * float(count), starSize), offset);
  // The row hangs from the same corner it is anchored to, so one anchored at (1, 1) extends left
  // and down from there.
  row.transform.Rect()->pivot = corner;
  for (int k = 0; k < count; ++k) {
    // A star fills 90% of its cell, and the offset gives its centre. With starSize 30, star 2 is
    // centred at 60 + 13.5 = 73.5 and spans 60 to 87, which leaves 3 units before star 3 at 90.
    Game_Object& star = Rect_Object(scene, ("Star_" + std::to_string(k)).c_str(), row.transform, Vec2(0, 0.5f),
                                    Vec2(starSize * 0.9f), Vec2(starSize * float(k) + starSize * 0.45f, 0));
    star.transform.Rect()->pivot = Vec2(0.5f);
    Add_Image(star, Image_Shape::Star, kStar_Colour);
  }
  return row;
}

}  // namespace sortie::content::menu
