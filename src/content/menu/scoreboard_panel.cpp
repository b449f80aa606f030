/*
 * Builds the menu's board of mission records in code: a canvas, a window panel with its headings,
 * a column of rows and a closing button. A table drives the rows, and each entry says through
 * member pointers which fields of Menu_Scoreboard_CS its labels go into. The root gets that
 * component before any label is made, so it can collect references as they are built. The
 * difficulty mark comes after the rows because it finds its place through the Cleared row's value
 * label.
 */
#include "content/menu/scoreboard_panel.h"

#include "content/hud/hud_widgets.h"
#include "content/hud/window_palette.h"
#include "content/hud/window_widgets.h"
#include "content/sounds/effect_source.h"
#include "content/sounds/sound_effects.h"
#include "game/menu/scoreboard.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace sortie::content {
namespace {

using namespace hud;

// One line of the board. The two member pointers let a single Add_Row fill a different pair of
// label fields for each entry, with no branch per row.
struct Row {
  const char* name;
  const char* english;
  const char* japanese;
  Ref<Text> Menu_Scoreboard_CS::*nameText;
  Ref<Text> Menu_Scoreboard_CS::*valueText;
};

// The order here is the order on screen, top to bottom. The first string names the row's object,
// so changing it changes what a search by name finds.
const Row kRows[] = {
    {"Cleared_Row", "Cleared", "クリア", &Menu_Scoreboard_CS::clearedNameText, &Menu_Scoreboard_CS::clearedValueText},
    {"No_Continue_Row", "No continue", "ノーコンティニュー", &Menu_Scoreboard_CS::noContinueNameText,
     &Menu_Scoreboard_CS::noContinueValueText},
    {"No_Boost_Row", "No boost", "ブースト未使用", &Menu_Scoreboard_CS::noBoostNameText,
     &Menu_Scoreboard_CS::noBoostValueText},
    {"No_Reticle_Row", "No reticle", "照準未使用", &Menu_Scoreboard_CS::noReticleNameText,
     &Menu_Scoreboard_CS::noReticleValueText},
    {"No_Radar_Row", "No radar", "レーダー未使用", &Menu_Scoreboard_CS::noRadarNameText,
     &Menu_Scoreboard_CS::noRadarValueText},
    {"Hit_Rate_Row", "Best hit rate", "最高命中率", &Menu_Scoreboard_CS::hitRateNameText,
     &Menu_Scoreboard_CS::hitRateValueText},
    {"Shot_Dist_Row", "Longest shot", "最長射撃距離", &Menu_Scoreboard_CS::shotDistNameText,
     &Menu_Scoreboard_CS::shotDistValueText},
};

// A row: a star that lights with the achievement, its name, and the count
// or best value on the right.
void Add_Row(Scene& scene, Transform& panel, Menu_Scoreboard_CS& board, const Row& row, float top) {
  Game_Object& o = Rect_Object(scene, row.name, panel, Vec2(0.5f, 1), Vec2(720, 54), Vec2(0, top));
  Game_Object& name = Rect_Object(scene, "Name_Text", o.transform, Vec2(0, 0.5f), Vec2(420, 54), Vec2(48, 0));
  board.*row.nameText = Add_Label(name, row.english, row.japanese, 28, Text_Anchor::Middle_Left);
  // The icon is the label's child, so it takes the label's colour.
  Image& star = Add_Image(Rect_Object(scene, "Icon", name.transform, Vec2(0, 0.5f), Vec2(34), Vec2(-46, 0)),
                          Image_Shape::Star, Vec4(1));
  star.starPoints = 5;
  Game_Object& value = Rect_Object(scene, "Value_Text", o.transform, Vec2(1, 0.5f), Vec2(240, 54), Vec2(0));
  board.*row.valueText = Add_Label(value, "", "", 30, Text_Anchor::Middle_Right);
}

// The level of the best clear, in the Cleared row between its name and its count.
void Build_Cleared_Difficulty_Mark(Scene& scene, Menu_Scoreboard_CS& board) {
  if (!board.clearedValueText) return;
  // The value label was made directly under its row, so its parent is the row itself.
  Transform* row = board.clearedValueText->transform().Parent();
  if (!row) return;
  // Set 250 in from the right, the mark clears the 240-wide value box by 10.
  Game_Object& mark = Rect_Object(scene, "Cleared_Difficulty_Text", *row, Vec2(1, 0.5f), Vec2(230, 54), Vec2(-250, 0));
  board.clearedDifficultyText = Add_Label(mark, "", "", 22, Text_Anchor::Middle_Right);
}

}  // namespace

Menu_Scoreboard_CS& Build_Scoreboard_Panel(Scene& scene) {
  Game_Object& root = scene.Create_Object("Scoreboard_Canvas");
  Canvas& canvas = root.Add_Component<Canvas>();
  canvas.sortOrder = 12;  // over the mission selector
  canvas.matchWidthOrHeight = 1;
  Add_Effect_Source(root).playOnAwake = false;
  auto& board = root.Add_Component<Menu_Scoreboard_CS>();
  board.closeButtonSound = UI_Back_Sound();

  // One of the game's windows: their panel and their colours.
  board.noClearedColor = palette::kWindow_Panel;
  board.clearedColor = palette::kCleared_Panel;
  board.completedColor = palette::kCompleted_Panel;
  // The colours have to be set before this, as the panel is created in noClearedColor.
  Game_Object& panel = Add_Window_Panel(scene, root.transform, "Scoreboard_Panel", Vec2(860, 640), board.noClearedColor);
  board.backgroundImage = *panel.Get_Component<Image>();
  Transform& p = panel.transform;
  Add_Label(Rect_Object(scene, "Scoreboard_Title_Text", p, Vec2(0.5f, 1), Vec2(780, 50), Vec2(0, -18)), "Records",
            "記録", 36, Text_Anchor::Middle_Center);
  board.titleText = Add_Label(Rect_Object(scene, "Scoreboard_Mission_Text", p, Vec2(0.5f, 1), Vec2(780, 40),
                                          Vec2(0, -66)),
                              "", "", 26, Text_Anchor::Middle_Center);
  float top = -118;
  // Rows are 54 high and step down by 58, leaving 4 between them, so the seven run from -118 to
  // -466. An eighth would sit at -524, close to the button at the foot of the 640-high panel.
  for (const Row& row : kRows) {
    Add_Row(scene, p, board, row, top);
    top -= 58;
  }
  Build_Cleared_Difficulty_Mark(scene, board);

  Game_Object& close = Rect_Object(scene, "Close_Button", p, Vec2(0.5f, 0), Vec2(250, 72), Vec2(0, 24));
  Image& face = Add_Image(close, Image_Shape::Rounded_Rectangle, palette::kGo_On_Button);
  face.cornerRadius = 12;
  face.raycastTarget = true;
  Add_Label(Rect_Object(scene, "Label", close.transform, Vec2(0.5f), Vec2(250, 40), Vec2(0)), "Close", "閉じる", 26,
            Text_Anchor::Middle_Center);
  // The handler keeps its own copy of the Ref, since this local is gone by the time a click comes,
  // and tests it before the call.
  const Ref<Menu_Scoreboard_CS> target(board);
  Button& button = close.Add_Component<Button>();
  button.onClick = [target] {
    if (target) target->Close_Button_Pressed();
  };
  button.isCancel = true;  // Escape closes the board
  return board;
}

}  // namespace sortie::content
