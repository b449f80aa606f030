/*
 * Builds the options window object by object: a main panel, four smaller panels over it, the gear
 * that opens it, and the wiring from its controls to one Option_Manager_CS. The builders create
 * the objects and hand the manager references to those it has to show, hide or fill in; what a
 * control does is left to the manager's methods. The manager component must therefore exist before
 * the panels are built. Clicks and toggles reach it through the Bind templates, except where a
 * button needs a callback of its own. The last step looks up the HUD parts the switches act on.
 */
#include "content/menu/options_window.h"

#include "content/hud/hud_widgets.h"
#include "content/hud/window_palette.h"
#include "content/hud/window_widgets.h"
#include "content/menu/fullscreen_button.h"
#include "content/sounds/effect_source.h"
#include "content/sounds/sound_effects.h"
#include "game/core/difficulty.h"
#include "game/hud/fps_counter.h"
#include "game/hud/radar_control.h"
#include "game/menu/option_manager.h"
#include "game/presentation/scene_open.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"

namespace sortie::content {
namespace {

using namespace hud;
using Manager = Option_Manager_CS;

const Vec4 kBackdrop_Colour{0.0f, 0.0f, 0.0f, 0.45f};
const Vec4 kBox_Colour{0.14f, 0.19f, 0.27f, 1.0f};
// Used at full strength for a switch's mark and at 0.55 alpha for a chosen step, where the face
// still shows through.
const Vec4 kMark_Colour{0.45f, 0.80f, 1.0f, 1.0f};
const Vec4 kText_Colour{1, 1, 1, 0.95f};

// Leaves the mission for the menu at build position 1. The window paused the
// mission, so time runs again first. This is the one place the scene
// opener's fade takes over once it is in the build.
void Open_Menu_Scene(Game_Object& button) {
  // Index 1 needs a list of at least two scenes. With fewer, the error is logged and no scene is
  // opened.
  const auto& list = Scene_Manager::Build_List();
  if (list.size() < 2) {
    Log::Error("Option_Manager_CS: the build list has no menu at position 1 to go back to.");
    return;
  }
  Scene_Open_CS::Open_From(button, list[1]);
}

// Anchored at the top middle of the panel: x 0 centres the text and a negative y moves it down, so
// the title at (0, -16) starts 16 units below the panel's top edge.
void Add_Text(Scene& scene, Transform& panel, const char* name, const char* english, const char* japanese, int size,
              Vec2 offset, Vec2 box, Text_Anchor alignment = Text_Anchor::Middle_Center) {
  Game_Object& o = Rect_Object(scene, name, panel, Vec2(0.5f, 1), box, offset);
  Add_Label(o, english, japanese, size, alignment, kText_Colour);
}

// A push button placed from a corner of its panel (0..1 each).
Button& Add_Button_At(Scene& scene, Transform& panel, const char* name, const char* english, const char* japanese,
                      Vec2 corner, Vec2 offset, Vec4 colour, Vec2 size) {
  // The button is returned without an action, so the caller has to set onClick, mostly through
  // Bind.
  Game_Object& o = Rect_Object(scene, name, panel, corner, size, offset);
  Image& face = Add_Image(o, Image_Shape::Rounded_Rectangle, colour);
  face.cornerRadius = 12;
  face.raycastTarget = true;
  Add_Label(Rect_Object(scene, "Label", o.transform, Vec2(0.5f), Vec2(size.x, 40), Vec2(0)), english, japanese, 26,
            Text_Anchor::Middle_Center);
  return o.Add_Component<Button>();
}

// A push button anchored at the bottom middle of its panel.
Button& Add_Button(Scene& scene, Transform& panel, const char* name, const char* english, const char* japanese,
                   Vec2 offset, Vec4 colour, Vec2 size = Vec2(250, 72)) {
  // From this anchor x counts from the panel's middle and y upwards from its bottom edge. Buttons
  // at -330, 0 and 330 with the default width of 250 stand 80 units apart.
  return Add_Button_At(scene, panel, name, english, japanese, Vec2(0.5f, 0), offset, colour, size);
}

// Closes what it sits in when Escape (or the pad's Back or B) is pressed.
Button& Cancel(Button& button) {
  button.isCancel = true;
  return button;
}

// For methods that open or close something. The method is a template argument, so the callback
// stores only the window and the bool, which is fixed when the button is bound: true on buttons
// that open, false on those that close.
template <void (Manager::*Operation)(bool)>
void Bind(Button& button, Manager& window, bool isOpened) {
  // The callback outlives this call, so it keeps a Ref and tests it on each click; with no window
  // left the click does nothing.
  const Ref<Manager> w(window);
  button.onClick = [w, isOpened] {
    if (w) (w.Get()->*Operation)(isOpened);
  };
}

// The new value from the event is dropped and the handler gets the toggle itself, so one handler
// can serve a whole row of steps and tell from the toggle which of them called.
template <void (Manager::*Handler)(Toggle&)>
void Bind(Toggle& toggle, Manager& window) {
  const Ref<Manager> w(window);
  const Ref<Toggle> t(toggle);
  toggle.onValueChanged = [w, t](bool) {
    if (w && t) (w.Get()->*Handler)(*t.Get());
  };
}

// A finger-sized switch: a box that shows a mark while on, and its label.
template <void (Manager::*Handler)(Toggle&)>
Ref<Toggle> Add_Switch(Scene& scene, Transform& panel, Manager& window, const char* name, const char* english,
                       const char* japanese, Vec2 offset) {
  // The box takes the first 50 units and the label runs from 68 to 438, just inside the row's 440.
  // A longer label needs a wider row, and the left column, starting at 40, has room only up to the
  // right one at 580.
  Game_Object& o = Rect_Object(scene, name, panel, Vec2(0, 1), Vec2(440, 56), offset);
  Add_Image(o, Image_Shape::Rectangle, Vec4(0)).raycastTarget = true;  // the whole row takes the touch
  Game_Object& box = Rect_Object(scene, "Box", o.transform, Vec2(0, 0.5f), Vec2(50), Vec2(0));
  Image& face = Add_Image(box, Image_Shape::Rounded_Rectangle, kBox_Colour);
  face.cornerRadius = 8;
  Image& mark = Add_Image(Rect_Object(scene, "Mark", box.transform, Vec2(0.5f), Vec2(30), Vec2(0)),
                          Image_Shape::Rounded_Rectangle, kMark_Colour);
  mark.cornerRadius = 5;
  Add_Label(Rect_Object(scene, "Label", o.transform, Vec2(0, 0.5f), Vec2(370, 40), Vec2(68, 0)), english, japanese, 26,
            Text_Anchor::Middle_Left);
  auto& toggle = o.Add_Component<Toggle>();
  // The box stays visible in both states; the mark is the graphic the toggle shows while it is on.
  // No starting state is set here.
  toggle.targetGraphic = face;
  toggle.graphic = mark;
  Bind<Handler>(toggle, window);
  return toggle;
}

// The pointers are not owned. Here they come from string literals and from Difficulty_Name.
struct Step_Label {
  const char* english;
  const char* japanese;
};

// One step of a row: a face that lights while it is the step chosen.
template <void (Manager::*Handler)(Toggle&)>
void Add_Step(Scene& scene, Toggle_Group& group, Manager& window, const std::string& name, const Step_Label& step,
              Vec2 size, float x, int fontSize) {
  Game_Object& o = Rect_Object(scene, name.c_str(), group.transform(), Vec2(0, 0.5f), size, Vec2(x, 0));
  Image& face = Add_Image(o, Image_Shape::Rounded_Rectangle, kBox_Colour);
  face.cornerRadius = 10;
  face.raycastTarget = true;
  // The highlight has the size and corner radius of the face, so a chosen step lights up right to
  // its edges.
  Game_Object& lit = Rect_Object(scene, "Selected", o.transform, Vec2(0.5f), size, Vec2(0));
  Image& highlight =
      Add_Image(lit, Image_Shape::Rounded_Rectangle, Vec4(kMark_Colour.x, kMark_Colour.y, kMark_Colour.z, 0.55f));
  highlight.cornerRadius = 10;
  Add_Label(Rect_Object(scene, "Label", o.transform, Vec2(0.5f), Vec2(size.x, 40), Vec2(0)), step.english,
            step.japanese, fontSize, Text_Anchor::Middle_Center);
  auto& toggle = o.Add_Component<Toggle>();
  toggle.targetGraphic = face;
  toggle.graphic = highlight;
  // Sharing the row's group makes the steps exclusive: choosing one releases the one chosen
  // before.
  toggle.group = group;
  Bind<Handler>(toggle, window);
}

// One row of steps in a group: the parent holds them in step order.
template <void (Manager::*Handler)(Toggle&)>
Game_Object& Add_Steps(Scene& scene, Transform& panel, Manager& window, const char* rowName, const char* label,
                       const char* labelJapanese, const char* toggleName, std::initializer_list<Step_Label> steps,
                       float top) {
  Game_Object& name = Rect_Object(scene, rowName, panel, Vec2(0, 1), Vec2(240, 56), Vec2(40, top));
  Add_Label(name, label, labelJapanese, 26, Text_Anchor::Middle_Left, kText_Colour);
  // The steps hang from the row's label object, so their 250 counts from the label's left edge and
  // they start at 290 on the panel. The width of 680 holds four steps: the last starts at 3 * 172
  // = 516 and ends at 676.
  Game_Object& row = Rect_Object(scene, "Steps", name.transform, Vec2(0, 0.5f), Vec2(680, 56), Vec2(250, 0));
  auto& group = row.Add_Component<Toggle_Group>();
  int i = 0;
  for (const Step_Label& step : steps) {
    // The index, counted from 0, gives both the object's name and its place: step 2 of
    // Rendering_Toggle becomes Rendering_Toggle_2 at x 344. Scripts rely on these names.
    Add_Step<Handler>(scene, group, window, std::string(toggleName) + "_" + std::to_string(i), step, Vec2(160, 56),
                      float(i) * 172, 24);
    ++i;
  }
  return row;
}

// The three levels, in the room the sea's two steps leave on their row:
// narrower steps than the rows above, so the label and all three fit.
void Build_Difficulty_Steps(Scene& scene, Transform& p, Manager& window, Vec2 at) {
  // With the row at 660, the steps start at 660 + 118 = 778 and end at 1060, which leaves the same
  // 40 units to the panel's edge as on the left.
  Game_Object& name = Rect_Object(scene, "Difficulty_Row", p, Vec2(0, 1), Vec2(112, 56), at);
  Add_Label(name, "Difficulty", "難易度", 24, Text_Anchor::Middle_Left, kText_Colour);
  const Vec2 size(90, 56);
  // Three steps of 90 and two gaps of 6 make 282. The 3 and the 12 are written out, so they have
  // to change along with kDifficulty_Steps.
  Game_Object& row = Rect_Object(scene, "Steps", name.transform, Vec2(0, 0.5f), Vec2(3 * size.x + 12, 56),
                                 Vec2(118, 0));
  auto& group = row.Add_Component<Toggle_Group>();
  for (int i = 0; i < kDifficulty_Steps; ++i) {
    // The loop index is cast straight to the enum, so the levels must be numbered from 0 without
    // gaps, in the order they are to appear.
    const Difficulty level = Difficulty(i);
    Add_Step<&Manager::Difficulty_Level>(scene, group, window, "Difficulty_Toggle_" + std::to_string(i),
                                         {Difficulty_Name(level, false), Difficulty_Name(level, true)}, size,
                                         float(i) * (size.x + 6), 20);
  }
  // The row's only children are the steps, so a child's position is also the number of its level.
  window.difficultyTogglesParent = row;
}

// For methods without an argument; the method's signature and the missing bool pick this overload
// over the two above.
template <void (Manager::*Operation)()>
void Bind(Button& button, Manager& window) {
  const Ref<Manager> w(window);
  button.onClick = [w] {
    if (w) (w.Get()->*Operation)();
  };
}

// The records to and from a file, under the sound switches, and the line
// that tells how it went (on the desktop, where the file goes and is looked for).
void Build_Save_Transfer_Row(Scene& scene, Transform& p, Manager& window, Vec2 at) {
  // Two buttons of 214 and a gap of 12 make 440, the width of a switch, so the pair lines up with
  // the column above it.
  const Vec2 size(214, 56);
  Bind<&Manager::Export_Save_Button_Pressed>(Add_Button_At(scene, p, "Export_Save_Button", "Export save",
                                                           "セーブ書き出し", Vec2(0, 1), at, palette::kQuiet_Button, size),
                                             window);
  Bind<&Manager::Import_Save_Button_Pressed>(
      Add_Button_At(scene, p, "Import_Save_Button", "Import save", "セーブ読み込み", Vec2(0, 1),
                    at + Vec2(size.x + 12, 0), palette::kQuiet_Button, size),
      window);
  // The box spans 489 to 547 below the panel's top. It is squeezed between the last row of
  // switches, which ends at 484, and the bottom buttons, which begin at 550, so neither it nor its
  // neighbours can grow without moving the others.
  Game_Object& line = Rect_Object(scene, "Save_Transfer_Text", p, Vec2(0.5f, 1), Vec2(1020, 58), Vec2(0, -489));
  // Empty in both languages at first; the window keeps the Text so that it can write a message
  // into it later.
  Text& text = Add_Label(line, "", "", 19, Text_Anchor::Middle_Center, kText_Colour);
  text.horizontalOverflow = Horizontal_Overflow::Wrap;  // a reason may take a second line
  window.saveTransferText = text;
}

// Rows are placed by fixed offsets from the panel's top, so a new row means moving those below it
// and checking the room above the bottom buttons. This panel is left active, while the four
// smaller ones are switched off as soon as they are built.
void Build_Option_Panel(Scene& scene, Transform& canvas, Manager& window) {
  Game_Object& panel = Add_Window_Panel(scene, canvas, "Option_Panel", Vec2(1100, 650), palette::kWindow_Panel);
  Transform& p = panel.transform;
  window.optionObject = panel;
  Add_Text(scene, p, "Options_Title_Text", "Options", "オプション", 38, Vec2(0, -16), Vec2(600, 54));

  // The manager is given no values, only the parent and the toggle that changed, so the order of
  // the labels matters: step 0 is 100% and step 3 is 25%.
  window.renderingTogglesParent = Add_Steps<&Manager::Rendering>(
      scene, p, window, "Rendering_Row", "Resolution", "解像度", "Rendering_Toggle",
      {{"100%", "100%"}, {"75%", "75%"}, {"50%", "50%"}, {"25%", "25%"}}, -84);
  window.seaQualityTogglesParent = Add_Steps<&Manager::Sea_Quality>(
      scene, p, window, "Sea_Quality_Row", "Sea", "海面", "Sea_Quality_Toggle", {{"High", "高画質"}, {"Simple", "標準"}},
      -152);
  // On the same line as the sea's steps, which end at 290 + 172 + 160 = 622.
  Build_Difficulty_Steps(scene, p, window, Vec2(660, -152));

  // Flying on the left, sound and screen on the right.
  const float left = 40, right = 580, top = -236, step = 64;
  // The rows of both columns start at -236, -300, -364 and -428; at 56 high they leave 8 units
  // between them.
  window.reticleToggle = Add_Switch<&Manager::Reticle>(scene, p, window, "Reticle_Toggle", "Gun reticle", "照準",
                                                       Vec2(left, top));
  window.radarToggle = Add_Switch<&Manager::Radar>(scene, p, window, "Radar_Toggle", "Radar", "レーダー",
                                                   Vec2(left, top - step));
  window.invertPitchToggle = Add_Switch<&Manager::Invert_Pitch>(scene, p, window, "Invert_Pitch_Toggle",
                                                                "Invert pitch", "上下反転", Vec2(left, top - 2 * step));
  window.noviceModeToggle = Add_Switch<&Manager::Novice_Mode>(scene, p, window, "Novice_Mode_Toggle",
                                                              "Novice mode (aim assist)", "初心者モード（照準補助）",
                                                              Vec2(left, top - 3 * step));
  window.bgmToggle = Add_Switch<&Manager::BGM>(scene, p, window, "BGM_Toggle", "Music", "音楽", Vec2(right, top));
  window.soundToggle = Add_Switch<&Manager::Sound>(scene, p, window, "Sound_Toggle", "Sound effects", "効果音",
                                                   Vec2(right, top - step));
  window.fpsToggle = Add_Switch<&Manager::FPS>(scene, p, window, "FPS_Toggle", "Frame counter", "フレームレート表示",
                                               Vec2(right, top - 2 * step));
  // Takes the fourth place of the right column, level with the novice switch.
  Build_Save_Transfer_Row(scene, p, window, Vec2(right, top - 3 * step));
  // Top left: only a page whose browser can switch it has one, and a page
  // has no Quit, so the two corners never crowd the title together.
  Add_Fullscreen_Button(scene, p, Vec2(24, -18));

  Button& leave = Add_Button(scene, p, "Warning_Button", "Back to Menu", "メニューへ", Vec2(-330, 28), palette::kLeave_Button);
  Bind<&Manager::Switch_Warning_Object>(leave, window, true);
  // This is the button on the main panel that asks the question, not the Back_To_Menu_Button on
  // the warning panel that does the leaving.
  window.backToMenuObject = leave.gameObject();
  Bind<&Manager::Switch_License_Object>(
      Add_Button(scene, p, "License_Button", "About", "このゲームについて", Vec2(0, 28), palette::kQuiet_Button), window, true);
  // Cancel marks one button on each panel, and it is the one that closes the panel without
  // changing anything, so Escape never confirms a choice.
  Bind<&Manager::Switch_Option_Canvas>(
      Cancel(Add_Button(scene, p, "Close_Button", "Close", "閉じる", Vec2(330, 28), palette::kGo_On_Button)), window,
      false);
  // Top right, apart from the row below: only the desktop has it.
  Button& quit = Add_Button_At(scene, p, "Quit_Button", "Quit", "ゲーム終了", Vec2(1, 1), Vec2(-24, -18),
                               palette::kLeave_Button, Vec2(200, 60));
  // Opens the question only; the game is ended from the Quit panel. The window keeps the button's
  // object as well, so that it can be hidden where there is nothing to quit.
  Bind<&Manager::Switch_Quit_Object>(quit, window, true);
  window.quitButtonObject = quit.gameObject();
}

// Asks once more before the sortie is left: a stray tap must not end it.
void Build_Warning_Panel(Scene& scene, Transform& canvas, Manager& window) {
  Game_Object& panel = Add_Window_Panel(scene, canvas, "Options_Warning_Panel", Vec2(680, 320), palette::kWarning_Panel);
  Transform& p = panel.transform;
  Add_Text(scene, p, "Warning_Title_Text", "Back to the menu?", "メニューに戻りますか？", 38, Vec2(0, -30),
           Vec2(620, 56));
  Add_Text(scene, p, "Warning_Message_Text", "You leave this sortie for the menu.",
           "この出撃を中止してメニューに戻ります。", 24, Vec2(0, -104), Vec2(620, 40));
  Button& leave = Add_Button(scene, p, "Back_To_Menu_Button", "Back to Menu", "メニューへ", Vec2(-150, 30),
                             palette::kLeave_Button);
  // Bind does not fit here, because the click has two parts and the second needs the button's own
  // object.
  const Ref<Manager> w(window);
  const Ref<Game_Object> self(leave.gameObject());
  // The order matters: the manager's part comes first, while the window still stands, and only
  // then is the menu opened. If either Ref is empty, neither part runs.
  leave.onClick = [w, self] {
    if (!w || !self) return;
    w->Back_To_Menu_Button_Pressed();
    Open_Menu_Scene(*self.Get());
  };
  Bind<&Manager::Switch_Warning_Object>(
      Cancel(Add_Button(scene, p, "Warning_Close_Button", "Cancel", "キャンセル", Vec2(150, 30), palette::kQuiet_Button)),
      window, false);
  window.warningObject = panel;
  // Hidden until Switch_Warning_Object is called with true. The window holds the panel directly
  // and does not have to search for an inactive object.
  panel.Set_Active(false);
}

// There is nothing to decide on this panel, so its one button is also the one Escape presses.
void Build_License_Panel(Scene& scene, Transform& canvas, Manager& window) {
  Game_Object& panel = Add_Window_Panel(scene, canvas, "Options_License_Panel", Vec2(820, 420), palette::kWindow_Panel);
  Transform& p = panel.transform;
  Add_Text(scene, p, "License_Title_Text", "About", "このゲームについて", 38, Vec2(0, -26), Vec2(760, 56));
  Add_Text(scene, p, "License_Game_Text", "Sortie: arcade flight combat over the sea.",
           "Sortie：海上を舞台にしたアーケード空戦ゲーム", 24, Vec2(0, -100), Vec2(760, 40));
  // The font notice is one sentence spread over two labels, in each language; a change to one half
  // has to read on into the other.
  Add_Text(scene, p, "License_Fonts_Text", "Fonts: DejaVu Sans (Bitstream Vera licence),",
           "フォント：DejaVu Sans（Bitstream Vera ライセンス）、", 22, Vec2(0, -160), Vec2(760, 36));
  Add_Text(scene, p, "License_Fonts_Text_2", "IPA Gothic (IPA Font License).", "IPAゴシック（IPAフォントライセンス）",
           22, Vec2(0, -198), Vec2(760, 36));
  Bind<&Manager::Switch_License_Object>(
      Cancel(Add_Button(scene, p, "License_Close_Button", "Close", "閉じる", Vec2(0, 30), palette::kGo_On_Button)), window,
      false);
  window.licenseObject = panel;
  panel.Set_Active(false);
}

// The same two steps as leaving a sortie: a stray tap must not end the game.
void Build_Quit_Panel(Scene& scene, Transform& canvas, Manager& window) {
  Game_Object& panel = Add_Window_Panel(scene, canvas, "Options_Quit_Panel", Vec2(680, 260), palette::kWarning_Panel);
  Transform& p = panel.transform;
  Add_Text(scene, p, "Quit_Title_Text", "Quit the game?", "ゲームを終了しますか？", 38, Vec2(0, -40), Vec2(620, 56));
  // This button ends the game through the manager, while the Quit_Button on the main panel only
  // brings up this question.
  Button& quit = Add_Button(scene, p, "Quit_Confirm_Button", "Quit", "終了する", Vec2(-150, 30), palette::kLeave_Button);
  const Ref<Manager> w(window);
  quit.onClick = [w] {
    if (w) w->Quit_Button_Pressed();
  };
  Bind<&Manager::Switch_Quit_Object>(
      Cancel(Add_Button(scene, p, "Quit_Cancel_Button", "Cancel", "キャンセル", Vec2(150, 30), palette::kQuiet_Button)),
      window, false);
  window.quitObject = panel;
  panel.Set_Active(false);
}

// Asked before a file's records replace the player's, as before quitting.
void Build_Import_Panel(Scene& scene, Transform& canvas, Manager& window) {
  // No button built here opens this panel: Switch_Import_Object is bound with false alone. The
  // import button calls the manager, which is handed the panel and its message text to show when
  // there is something to confirm.
  Game_Object& panel = Add_Window_Panel(scene, canvas, "Options_Import_Panel", Vec2(860, 320), palette::kWarning_Panel);
  Transform& p = panel.transform;
  Add_Text(scene, p, "Import_Title_Text", "Replace your records with the imported ones?",
           "記録を読み込んだものに置き換えますか？", 34, Vec2(0, -30), Vec2(800, 56));
  // The box ends 176 below the top and the buttons begin at 218, so wrapped lines have some room
  // before they reach them.
  Game_Object& message = Rect_Object(scene, "Import_Message_Text", p, Vec2(0.5f, 1), Vec2(800, 80), Vec2(0, -96));
  Text& text = Add_Label(message, "", "", 22, Text_Anchor::Middle_Center, kText_Colour);
  text.horizontalOverflow = Horizontal_Overflow::Wrap;  // the file's path and what it holds
  window.importMessageText = text;
  // The click only calls the manager; closing the panel after a confirmed import is not done here.
  Bind<&Manager::Import_Confirm_Button_Pressed>(
      Add_Button(scene, p, "Import_Confirm_Button", "Replace", "置き換える", Vec2(-150, 30), palette::kLeave_Button),
      window);
  Bind<&Manager::Switch_Import_Object>(
      Cancel(Add_Button(scene, p, "Import_Cancel_Button", "Cancel", "キャンセル", Vec2(150, 30), palette::kQuiet_Button)),
      window, false);
  window.importObject = panel;
  panel.Set_Active(false);
}

// A gear: a many-pointed star with a hole, on a disc that takes the touch.
void Build_Options_Button(Scene& scene, Manager& window, Options_Button_Place place) {
  // A canvas apart from the window's lets the gear sort at 5 and the window at 20, so the open
  // window's backdrop lies over the gear and takes the touches meant for it.
  Game_Object& root = scene.Create_Object("Options_Button_Canvas");
  Canvas& canvas = root.Add_Component<Canvas>();
  canvas.sortOrder = 5;  // over the HUD, under the windows
  canvas.matchWidthOrHeight = 1;
  Game_Object& o = Rect_Object(scene, "Options_Button", root.transform, place.corner, Vec2(68), place.offset);
  Add_Image(o, Image_Shape::Circle, Vec4(0.10f, 0.14f, 0.20f, 0.45f)).raycastTarget = true;
  Image& gear = Add_Image(Rect_Object(scene, "Gear", o.transform, Vec2(0.5f), Vec2(48), Vec2(0)), Image_Shape::Star,
                          Vec4(0.88f, 0.93f, 1.0f, 0.9f));
  // In a box of 48 the tips reach 24 units from the centre and the notches about 17 (0.72 * 24),
  // well clear of the hub's radius of 9.
  gear.starPoints = 8;
  gear.starInnerRatio = 0.72f;
  // The disc's tint, but opaque: at the disc's own alpha the gear would show through and the hole
  // would be lost.
  Add_Image(Rect_Object(scene, "Hub", o.transform, Vec2(0.5f), Vec2(18), Vec2(0)), Image_Shape::Circle,
            Vec4(0.10f, 0.14f, 0.20f, 1.0f));
  Button& button = o.Add_Component<Button>();
  button.opensOnBack = true;  // Escape with no window open
  Bind<&Manager::Switch_Option_Canvas>(button, window, true);
}

}  // namespace

// Nothing checks for an earlier window, so a second call in the same scene would add a second set
// of objects under the same names. The reference returned is to the component on Options_Canvas,
// which belongs to the scene.
Option_Manager_CS& Build_Options_Window(Scene& scene, Options_Button_Place place) {
  Game_Object& root = scene.Create_Object("Options_Canvas");
  Canvas& canvas = root.Add_Component<Canvas>();
  canvas.sortOrder = 20;  // over the HUD and the continue window
  canvas.matchWidthOrHeight = 1;
  // The source is there for the window's own sounds, so it must stay silent when the scene starts.
  Add_Effect_Source(root).playOnAwake = false;
  auto& window = root.Add_Component<Option_Manager_CS>();
  window.openSound = Window_Open_Sound();
  window.closeSound = UI_Back_Sound();
  window.warningSound = Warning_Sound();
  window.licenseSound = UI_Click_Sound();

  // Created before the panels so that it lies behind them. The size of zero does not matter, as
  // Fill_Parent stretches it over the canvas, where it catches the touches that miss a panel.
  Game_Object& backdrop = Rect_Object(scene, "Options_Backdrop", root.transform, Vec2(0.5f), Vec2(0), Vec2(0));
  backdrop.transform.Rect()->Fill_Parent();
  Add_Image(backdrop, Image_Shape::Rectangle, kBackdrop_Colour).raycastTarget = true;
  // The main panel comes first, so the four smaller ones lie over it when they are shown.
  Build_Option_Panel(scene, root.transform, window);
  Build_Warning_Panel(scene, root.transform, window);
  Build_License_Panel(scene, root.transform, window);
  Build_Quit_Panel(scene, root.transform, window);
  Build_Import_Panel(scene, root.transform, window);
  Build_Options_Button(scene, window, place);

  // What this scene has of what the options switch; a menu has none of it.
  if (auto* radar = scene.Find_Object_Of_Type<Radar_Control_CS>(true)) window.radarObject = radar->gameObject();
  // Found by its name, so the HUD's object has to go on being called Reticle for the switch to
  // reach it.
  window.reticleObject = scene.Find("Reticle");
  // The counter's text is read once, here, so it must already be set when the window is built.
  if (auto* counter = scene.Find_Object_Of_Type<UI_FPS_Counter_CS>(true)) window.fpsText = counter->thisText;
  return window;
}

}  // namespace sortie::content
