/*
 * Lays out the result screen once, as a tree of scene objects, and hands every part that changes
 * later to a single Mission_Finished_CS component. Build_Mission_Result creates the canvas and
 * that component first, because the builders for the two windows write their objects, texts and
 * plates straight into its fields. Control comes back the other way through the buttons, which are
 * bound to the component's press methods. The message and both windows start inactive, and nothing
 * here shows them: the code only prepares state for the component to use.
 */
#include "content/hud/mission_result.h"

#include <memory>

#include "content/hud/hud_widgets.h"
#include "content/hud/window_palette.h"
#include "content/hud/window_widgets.h"
#include "content/music/music.h"
#include "content/sounds/effect_source.h"
#include "content/sounds/sound_effects.h"
#include "game/mission/mission_finished.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"

namespace sortie::content {
namespace {

using namespace hud;

const Vec4 kCaption_Colour{0.7f, 0.75f, 0.82f, 0.95f};

// Offsets count upwards, so negative values go down from the top edge. The message is 84 high and
// centred at -60, so it reaches down to -102 and leaves 10 units above a window.
constexpr float kWindow_Top = -112;  // below the finished message
constexpr float kWindow_Width = 760;
// Shared by the cells, the columns and the height of the score window; the three must agree or the
// rows no longer fit the space kept for them.
constexpr float kRow_Height = 32;

// The finished message lands from large, so the end of the sortie is felt.
Clip_Ref Message_Clip() {
  // The last key and the duration are both 0.35 and belong together: a shorter duration would end
  // the clip before the scale has settled at 1.
  auto clip = std::make_shared<Animation_Clip>();
  clip->name = "Finished_Message_In";
  clip->duration = 0.35f;
  clip->Add_Curve("", Animated_Property::Local_Scale, Key_Interpolation::Smooth)
      .Key(0, Vec3(1.6f))
      .Key(0.35f, Vec3(1.0f));
  return clip;
}

// Common frame of both windows. `plate` is an output: it is set to the background image so that
// the caller can store it in the result next to the window itself.
Game_Object& Add_Window(Scene& scene, Transform& canvas, const char* name, float height, Image*& plate) {
  Game_Object& window = Rect_Object(scene, name, canvas, Vec2(0.5f, 1), Vec2(kWindow_Width, height),
                                    Vec2(0, kWindow_Top));
  plate = &Add_Image(window, Image_Shape::Rounded_Rectangle, palette::kWindow_Panel);
  plate->cornerRadius = 18;
  plate->raycastTarget = true;  // touches on the window stay off the scene below
  // Added without a clip; the open and close clips are shared by both windows and go to the result
  // component instead.
  window.Add_Component<Animation>();
  return window;
}

Text& Add_Text(Scene& scene, Transform& parent, const char* name, Vec2 corner, Vec2 size, Vec2 offset,
               const char* english, const char* japanese, int fontSize, Text_Anchor alignment,
               Vec4 colour = Vec4(1, 1, 1, 0.95f)) {
  Game_Object& o = Rect_Object(scene, name, parent, corner, size, offset);
  return Add_Label(o, english, japanese, fontSize, alignment, colour);
}

// The handler comes as a member function pointer, so one helper of fixed size serves Next, Menu
// and Retry alike.
Game_Object& Add_Button(Scene& scene, Transform& parent, const char* name, const char* english,
                        const char* japanese, Vec2 corner, Vec2 offset, Vec4 colour,
                        void (Mission_Finished_CS::*press)(), Mission_Finished_CS& result) {
  return Add_Text_Button(scene, parent, name, english, japanese, corner, Vec2(220, 60), offset, colour,
                         Call_While_Alive(result, press));
}

// One line of the achievements window. The last two fields are pointers to members, so the table
// says which Ref of the result each created text goes into, and the loop needs no case per
// achievement. `flag` is the stem of the object names: "No_Boost" gives "No_Boost_Name_Text" and
// "No_Boost_Value_Text", so changing it renames objects that scripts look up.
struct Achievement_Row {
  const char* flag;
  const char* english;
  const char* japanese;
  // Must be set in every row, since it is used without a check.
  Ref<Text> Mission_Finished_CS::*name;
  Ref<Text> Mission_Finished_CS::*value;  // null: nothing measured
};

// The order here is the order on screen, from the top down. The percentage and the distance are
// label text only; no threshold passes from this table to the result component.
const Achievement_Row kAchievement_Rows[] = {
    {"Is_Cleared", "Mission cleared", "ミッションクリア", &Mission_Finished_CS::clearedNameText, nullptr},
    {"No_Continue", "No continue", "ノーコンティニュー", &Mission_Finished_CS::noContinueNameText,
     &Mission_Finished_CS::noContinueValueText},
    {"No_Boost", "No boost", "ブーストなし", &Mission_Finished_CS::noBoostNameText,
     &Mission_Finished_CS::noBoostValueText},
    {"No_Reticle", "No reticle", "レティクルなし", &Mission_Finished_CS::noReticleNameText, nullptr},
    {"No_Radar", "No radar", "レーダーなし", &Mission_Finished_CS::noRadarNameText, nullptr},
    {"Hit_Rate", "Hit rate 80% or more", "命中率80%以上", &Mission_Finished_CS::hitRateNameText,
     &Mission_Finished_CS::hitRateValueText},
    {"Shot_Dist", "Shot from 400 m or more", "400m以上の遠距離撃破", &Mission_Finished_CS::shotDistNameText,
     &Mission_Finished_CS::shotDistValueText},
};

void Build_Achievements(Scene& scene, Transform& canvas, Mission_Finished_CS& result) {
  Image* plate = nullptr;
  Game_Object& window = Add_Window(scene, canvas, "Achievements_Window", 520, plate);
  // Build_Mission_Result hides the window through this Ref, so it has to be set before the builder
  // returns.
  result.achievementsObject = window;
  result.achievementsBgImage = *plate;
  Transform& w = window.transform;
  Add_Text(scene, w, "Achievements_Title_Text", Vec2(0.5f, 1), Vec2(700, 48), Vec2(0, -14), "Achievements", "実績",
           36, Text_Anchor::Middle_Center);

  // Top of the first row. Seven rows 52 apart put the last at -76 - 6 * 52 = -388, ending at -432;
  // the points line below starts at -438 in this 520-high window. An eighth row would need a
  // taller window.
  float y = -76;
  for (const Achievement_Row& row : kAchievement_Rows) {
    const std::string flag = row.flag;
    Game_Object& nameObject = Rect_Object(scene, (flag + "_Name_Text").c_str(), w, Vec2(0, 1), Vec2(440, 44),
                                          Vec2(84, y));
    Text& name = Add_Label(nameObject, row.english, row.japanese, 28, Text_Anchor::Middle_Left);
    result.*row.name = name;
    // A child of the name, so it moves and hides with it. At 42 left of a name that starts at 84,
    // it stands near the window's left margin. It takes the label's colour as it is at this
    // moment; a later change of the text's colour does not reach it by itself.
    Game_Object& star = Rect_Object(scene, "Star", nameObject.transform, Vec2(0, 0.5f), Vec2(30, 30), Vec2(-42, 0));
    Add_Image(star, Image_Shape::Star, name.color);
    // Without a value pointer no value object is created and no field of the result is written, as
    // for "No_Radar".
    if (row.value) {
      result.*row.value = Add_Text(scene, w, (flag + "_Value_Text").c_str(), Vec2(1, 1), Vec2(200, 44),
                                   Vec2(-44, y), "", "", 28, Text_Anchor::Middle_Right);
    }
    y -= 52;
  }

  Add_Text(scene, w, "Achievements_Subtotal_Caption", Vec2(0, 0), Vec2(220, 56), Vec2(44, 26), "Points",
           "獲得ポイント", 26, Text_Anchor::Middle_Left, kCaption_Colour);
  result.achievementsSubTotalPointsText = Add_Text(scene, w, "Achievements_Subtotal_Text", Vec2(0, 0),
                                                   Vec2(220, 56), Vec2(250, 26), "0pt", "0pt", 36,
                                                   Text_Anchor::Middle_Left);
  result.nextButtonObject = Add_Button(scene, w, "Next_Button", "Next", "次へ", Vec2(1, 0), Vec2(-30, 24),
                                       palette::kGo_On_Button, &Mission_Finished_CS::Next_Button_Pressed, result);
}

// One row of cells is the template: the result clones it per kind of enemy
// into columns that stack their rows.
Game_Object& Add_Column(Scene& scene, Transform& window, const char* name, float x, float width,
                        Text_Anchor alignment) {
  // Tall enough for ten rows, 320 units, whatever the window's height. It starts at -100, just
  // under the captions, which end at -96.
  Game_Object& column = Rect_Object(scene, name, window, Vec2(0, 1), Vec2(width, 10 * kRow_Height), Vec2(x, -100));
  auto& stack = column.Add_Component<Layout_Group>();
  stack.direction = Layout_Direction::Vertical;
  stack.childAlignment = alignment;
  return column;
}

// The zero offset is only a start, as the column's layout group places its children. Equal cell
// heights keep the three columns level, row by row.
Game_Object& Add_Cell(Scene& scene, Game_Object& column, const char* name, float width, Text_Anchor alignment) {
  Game_Object& cell = Rect_Object(scene, name, column.transform, Vec2(0, 1), Vec2(width, kRow_Height), Vec2(0));
  Add_Label(cell, "", "", 24, alignment);
  return cell;
}

void Build_Score(Scene& scene, Transform& canvas, Mission_Finished_CS& result) {
  Image* plate = nullptr;
  // Designed for one row; the result makes room for the others.
  Game_Object& window = Add_Window(scene, canvas, "Score_Window", 100 + kRow_Height + 160, plate);
  result.scoreObject = window;
  result.scoreBgImage = *plate;
  Transform& w = window.transform;
  Add_Text(scene, w, "Score_Title_Text", Vec2(0.5f, 1), Vec2(700, 48), Vec2(0, -14), "Score", "スコア", 36,
           Text_Anchor::Middle_Center);
  // Beside the title, small: the level the sortie counts at.
  result.difficultyText = Add_Text(scene, w, "Difficulty_Text", Vec2(0, 1), Vec2(250, 48), Vec2(44, -14), "", "", 22,
                                   Text_Anchor::Middle_Left, kCaption_Colour);
  Add_Text(scene, w, "Score_Enemy_Caption", Vec2(0, 1), Vec2(340, 30), Vec2(44, -66), "Enemy", "敵", 22,
           Text_Anchor::Middle_Left, kCaption_Colour);
  Add_Text(scene, w, "Score_Points_Caption", Vec2(0, 1), Vec2(150, 30), Vec2(400, -66), "Per kill", "1機あたり", 22,
           Text_Anchor::Middle_Right, kCaption_Colour);
  Add_Text(scene, w, "Score_Kills_Caption", Vec2(0, 1), Vec2(150, 30), Vec2(566, -66), "Kills", "撃破数", 22,
           Text_Anchor::Middle_Right, kCaption_Colour);

  // Positions and widths repeat those of the captions above and of the cells below; change them
  // together. The last column ends at 566 + 150 = 716, which leaves the same margin of 44 as at
  // the left.
  Game_Object& names = Add_Column(scene, w, "Name_Column", 44, 340, Text_Anchor::Upper_Left);
  Game_Object& points = Add_Column(scene, w, "Points_Column", 400, 150, Text_Anchor::Upper_Right);
  Game_Object& kills = Add_Column(scene, w, "Kills_Column", 566, 150, Text_Anchor::Upper_Right);
  result.nameOriginalObject = Add_Cell(scene, names, "Name_Cell", 340, Text_Anchor::Middle_Left);
  result.pointsOriginalObject = Add_Cell(scene, points, "Points_Cell", 150, Text_Anchor::Middle_Right);
  result.killsOriginalObject = Add_Cell(scene, kills, "Kills_Cell", 150, Text_Anchor::Middle_Right);

  // The totals and the buttons keep to the bottom as the window grows.
  Add_Text(scene, w, "Score_Subtotal_Caption", Vec2(0, 0), Vec2(300, 36), Vec2(44, 122), "Sortie points",
           "今回のポイント", 24, Text_Anchor::Middle_Left, kCaption_Colour);
  result.scoreSubscoreTotalPointsText = Add_Text(scene, w, "Score_Subtotal_Text", Vec2(1, 0), Vec2(300, 36),
                                                 Vec2(-44, 122), "+0pt", "+0pt", 30, Text_Anchor::Middle_Right);
  Add_Text(scene, w, "Score_Total_Caption", Vec2(0, 0), Vec2(300, 36), Vec2(44, 84), "Total points",
           "所持ポイント", 24, Text_Anchor::Middle_Left, kCaption_Colour);
  result.scoreTotalPointsText = Add_Text(scene, w, "Score_Total_Text", Vec2(1, 0), Vec2(300, 36), Vec2(-44, 84),
                                         "0pt", "0pt", 30, Text_Anchor::Middle_Right);
  // The two buttons are 220 wide and centred 125 to either side of the middle, which leaves 30
  // between them. Their tops at 16 + 60 = 76 stay under the total points line at 84.
  result.backButtonObject = Add_Button(scene, w, "Menu_Button", "Menu", "メニュー", Vec2(0.5f, 0), Vec2(-125, 16),
                                       palette::kQuiet_Button, &Mission_Finished_CS::Back_Button_Pressed, result);
  result.retryButtonObject = Add_Button(scene, w, "Retry_Button", "Retry", "リトライ", Vec2(0.5f, 0),
                                        Vec2(125, 16), palette::kGo_On_Button, &Mission_Finished_CS::Retry_Button_Pressed,
                                        result);
}

// Both windows open with the same sound; the rest have one each.
void Add_Sounds(Mission_Finished_CS& result) {
  result.missionCompletedSound = Mission_Completed_Sound();
  result.missionFailedSound = Mission_Failed_Sound();
  result.achievementsSound = Window_Open_Sound();
  result.achievementsNewSound = Achievement_New_Sound();
  result.achievementsStaySound = Achievement_Stay_Sound();
  result.achievementsFailedSound = Achievement_Failed_Sound();
  result.achievementsCompletedSound = Achievement_Completed_Sound();
  result.scoreSound = Window_Open_Sound();
  result.countSound = Count_Sound();
}

}  // namespace

// The returned component belongs to the new canvas object in the scene, not to the caller.
Mission_Finished_CS& Build_Mission_Result(Scene& scene, const std::vector<Canvas*>& hudCanvases) {
  Game_Object& root = scene.Create_Object("Result_Canvas");
  Canvas& canvas = root.Add_Component<Canvas>();
  canvas.sortOrder = 20;  // over the HUD and the continue window
  canvas.matchWidthOrHeight = 1;
  Add_Effect_Source(root).playOnAwake = false;
  auto& result = root.Add_Component<Mission_Finished_CS>();
  // Null entries are skipped, so a caller may pass canvases that a mission does not have.
  for (Canvas* hud : hudCanvases)
    if (hud) result.disabledCanvases.emplace_back(*hud);
  result.completedBgColor = palette::kCompleted_Panel;  // as every window about a completed mission
  result.windowOpenAnimClip = Window_Clip("Window_Open", true);
  result.windowCloseAnimClip = Window_Clip("Window_Close", false);
  Add_Sounds(result);

  // The music gets an object and a source of its own, so its looping and its mixer group do not
  // touch the effect source on the root.
  Game_Object& musicObject = scene.Create_Object("Result_Music", &root.transform);
  Audio_Source& music = musicObject.Add_Component<Audio_Source>();
  music.playOnAwake = false;
  music.loop = true;
  // Without a main mixer the source simply keeps its default output.
  if (const auto& mixer = Audio_Mixer::Main()) music.outputGroup = mixer->Find_Group("BGM");
  result.musicSource = music;
  result.completedMusic = Mission_Completed_Music();
  result.failedMusic = Mission_Failed_Music();

  Transform& r = root.transform;
  Game_Object& message = Rect_Object(scene, "Finished_Message", r, Vec2(0.5f, 1), Vec2(900, 84), Vec2(0, -60));
  message.transform.Rect()->pivot = Vec2(0.5f);  // it lands on its centre
  message.Add_Component<Animation>().clip = Message_Clip();
  Add_Text(scene, message.transform, "Finished_Message_Text", Vec2(0.5f), Vec2(900, 84), Vec2(0), "", "", 60,
           Text_Anchor::Middle_Center);
  message.Set_Active(false);
  result.finishedMessageObject = message;

  Build_Achievements(scene, r, result);
  Build_Score(scene, r, result);
  // Only possible after both builders have run, as they fill these two Refs. Hiding comes last,
  // once each window is complete.
  result.achievementsObject->Set_Active(false);
  result.scoreObject->Set_Active(false);
  return result;
}

}  // namespace sortie::content
