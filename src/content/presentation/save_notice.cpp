/*
 * Builds the save-failure notice on a canvas of its own: a rounded strip, a text filling it, and
 * the component that is handed both. The component sits on the canvas root, so switching the strip
 * off leaves the component's own object on.
 */
#include "content/presentation/save_notice.h"

#include "game/presentation/save_notice.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sortie::content {
namespace {

constexpr int kNotice_Sort_Order = 1100;  // above the fade, which may be dark at that moment

}  // namespace

UI_Save_Notice_CS& Add_Save_Notice(Scene& scene) {
  Game_Object& root = scene.Create_Object("Save_Notice_Canvas");
  Canvas& canvas = root.Add_Component<Canvas>();
  canvas.sortOrder = kNotice_Sort_Order;
  canvas.matchWidthOrHeight = 1;

  Game_Object& strip = scene.Create_Object("Save_Notice", &root.transform);
  Rect_Transform& rect = strip.transform.Make_Rect();
  // Anchors and pivot share the bottom centre, so size and position read straight from there: the
  // strip spans 150 to 214 above the edge and 260 to either side.
  rect.anchorMin = rect.anchorMax = Vec2(0.5f, 0.0f);
  rect.pivot = Vec2(0.5f, 0.0f);
  rect.sizeDelta = Vec2(520, 64);
  rect.anchoredPosition = Vec2(0, 150);  // above the on-screen controls' row
  Image& backing = strip.Add_Component<Image>();
  backing.shape = Image_Shape::Rounded_Rectangle;
  backing.cornerRadius = 14;
  backing.color = Vec4(0.08f, 0.08f, 0.1f, 0.82f);
  backing.raycastTarget = false;  // a touch goes on to the controls under it

  Game_Object& line = scene.Create_Object("Save_Notice_Text", &strip.transform);
  line.transform.Make_Rect().Fill_Parent();
  Text& text = line.Add_Component<Text>();
  text.font = Fonts::Get(Font_Face::Sans);
  text.fontSize = 30;
  text.alignment = Text_Anchor::Middle_Center;
  // A message wider than the strip's 520 runs past its ends instead of wrapping onto a second
  // line.
  text.horizontalOverflow = Horizontal_Overflow::Overflow;
  text.color = Vec4(1.0f, 0.86f, 0.55f, 1);
  text.shadowOffset = Vec2(1.5f, -1.5f);

  auto& notice = root.Add_Component<UI_Save_Notice_CS>();
  notice.noticeObject = strip;
  notice.noticeText = text;
  return notice;
}

}  // namespace sortie::content
