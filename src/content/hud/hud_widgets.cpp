/*
 * Makes the basic pieces of the displays in layers: a rectangle object comes first, images and
 * labels are components put on it, and buttons and gauges are put together from these. What was
 * made is returned, so a caller can go on to set such things as corner radius or line width.
 * Images start out ignoring touches, and a caller that needs them turns them on again.
 */
#include "content/hud/hud_widgets.h"

#include <algorithm>

#include "game/core/general_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/font.h"
#include "platform/ui/slider.h"

namespace sortie::content::hud {

Game_Object& Rect_Object(Scene& scene, const char* name, Transform& parent, Vec2 corner, Vec2 size, Vec2 offset) {
  Game_Object& o = scene.Create_Object(name, &parent);
  // The corner is both anchor and pivot. With corner (1, 0), size 150 and offset (-60, 60), the
  // box lies between 210 and 60 units from the parent's right edge.
  o.transform.Make_Rect().Anchor_At(corner, size, offset);
  return o;
}

Image& Add_Image(Game_Object& o, Image_Shape shape, Vec4 colour) {
  Image& image = o.Add_Component<Image>();
  image.shape = shape;
  image.color = colour;
  image.raycastTarget = false;
  return image;
}

Text& Add_Label(Game_Object& o, const std::string& english, const std::string& japanese, int size,
                Text_Anchor alignment, Vec4 colour) {
  // Read once and used for both words and font, so the two agree. Nothing here changes a label if
  // the language is switched later.
  const bool japaneseText = General_Settings_CS::Is_Japanese();
  Text& t = o.Add_Component<Text>();
  t.text = japaneseText ? japanese : english;
  t.font = Fonts::Get(japaneseText ? Font_Face::Japanese_Gothic : Font_Face::Sans);
  t.fontSize = size;
  t.alignment = alignment;
  t.horizontalOverflow = Horizontal_Overflow::Overflow;
  t.color = colour;
  t.shadowOffset = Vec2(1.5f, -1.5f);
  return t;
}

Game_Object& Add_Text_Button(Scene& scene, Transform& parent, const char* name, const char* english,
                             const char* japanese, Vec2 corner, Vec2 size, Vec2 offset, Vec4 colour,
                             std::function<void()> onClick) {
  Game_Object& o = Rect_Object(scene, name, parent, corner, size, offset);
  Image& face = Add_Image(o, Image_Shape::Rounded_Rectangle, colour);
  face.cornerRadius = 12;
  // Without this the face would let touches through and the button would get no clicks.
  face.raycastTarget = true;
  Add_Label(Rect_Object(scene, "Label", o.transform, Vec2(0.5f), Vec2(size.x, 40), Vec2(0)), english, japanese, 28,
            Text_Anchor::Middle_Center);
  o.Add_Component<Button>().onClick = std::move(onClick);
  return o;
}

void Light_When_Pressed(Selectable& control, Image& disc, Vec4 rest, Vec4 lit) {
  // The selectable multiplies the disc's colour: the disc is authored lit and
  // the resting tint darkens it to the resting colour.
  disc.color = lit;
  Vec4 restTint(1);
  // Works channel by channel: a rest of 0.10 under a lit 0.30 gives a tint of 0.33. A rest
  // brighter than lit is held at 1, so it shows as lit, and a lit channel near zero gives 0
  // instead of a division by zero.
  for (int i = 0; i < 4; ++i) restTint[i] = lit[i] > 1e-4f ? std::min(1.0f, rest[i] / lit[i]) : 0.0f;
  control.targetGraphic = disc;
  control.normalColor = restTint;
  control.pressedColor = Vec4(1);
  control.pressedContrast = 0;
}

Slider& Add_Gauge(Scene& scene, Game_Object& o, Vec4 fillColour) {
  Add_Image(o, Image_Shape::Rounded_Rectangle, Vec4(0.05f, 0.08f, 0.12f, 0.55f)).cornerRadius = 5;
  Game_Object& area = scene.Create_Object("Fill_Area", &o.transform);
  Rect_Transform& areaRect = area.transform.Make_Rect();
  areaRect.Fill_Parent();
  // On a gauge of 240 by 16 this leaves 234 by 10 for the fill.
  areaRect.sizeDelta = Vec2(-6, -6);  // a thin frame of the background shows round the fill
  Game_Object& fill = scene.Create_Object("Fill", &area.transform);
  fill.transform.Make_Rect().Fill_Parent();
  Add_Image(fill, Image_Shape::Rounded_Rectangle, fillColour).cornerRadius = 3;

  Slider& slider = o.Add_Component<Slider>();
  slider.interactable = false;  // a gauge: touches go to the controls
  slider.fillRect = fill.transform;
  slider.minValue = 0;
  slider.maxValue = 1;
  return slider;
}

}  // namespace sortie::content::hud
