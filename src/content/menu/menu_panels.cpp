/*
 * Builds the three menu canvases, hands each selector component its data, views, widgets and
 * sounds, and wires the buttons that lead from one to the next. Select goes from missions to
 * aircraft and from aircraft to the start dialog, while Back goes one step the other way. The
 * builders copy the Refs in `panels` into the button callbacks, so all three must be filled before
 * the first builder runs. Callbacks test their Refs on each press and do nothing once the target
 * is gone.
 */
#include "content/menu/menu_panels.h"

#include "content/hud/hud_widgets.h"
#include "content/menu/menu_widgets.h"
#include "content/sounds/sound_effects.h"
#include "game/menu/mission_start.h"
#include "game/menu/open_url.h"
#include "game/menu/player_selector.h"
#include "game/menu/scene_selector.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace sortie::content::menu {
namespace {

using hud::Add_Image;
using hud::Rect_Object;

// Anchors run from 0 to 1 with y upwards, so an offset that moves inwards is (+, -) from the top
// left, as in (30, -30), and (-, +) from the bottom right, as in (-30, 30).
const Vec2 kTop_Left{0, 1};
const Vec2 kBottom_Right{1, 0};

// `plate` is an optional out-parameter: the mission panel needs the Image for its selector's
// background, while the aircraft panel passes nullptr. The plate is a raycast target so that
// touches on the panel's gaps stop there.
Game_Object& Add_Side_Panel(Scene& scene, Transform& canvas, const char* name, Image** plate) {
  Game_Object& panel = Rect_Object(scene, name, canvas, kTop_Left, Vec2(580, 580), Vec2(30, -30));
  Image& image = Add_Image(panel, Image_Shape::Rounded_Rectangle, kPanel_Colour);
  image.cornerRadius = 20;
  image.raycastTarget = true;
  if (plate) *plate = &image;
  return panel;
}

// Turns a member function into a button callback that holds a Ref instead of the plain reference,
// so a press after the panel is destroyed does nothing. It suits operations with no follow-up;
// buttons that open another panel write their own lambda.
template <class Panel>
std::function<void()> Call(Panel& panel, void (Panel::*operation)()) {
  return [target = Ref<Panel>(panel), operation] {
    if (target) (target.Get()->*operation)();
  };
}

// Creates the mission widgets and stores each one the selector has to change in the selector's own
// fields, so the selector never looks them up by name here. `panels.players` must be set already.
void Build_Mission_Panel(Scene& scene, Menu_Scene_Selector_CS& selector, Canvas& canvas,
                         std::function<void()> openScoreboard, Menu_Panels& panels) {
  Transform& root = canvas.transform();
  Add_Fixed_Label(scene, root, "Heading_Text", "Select a mission", "ミッション選択", 30, Vec2(1, 1), Vec2(520, 50),
                  Vec2(-30, -30), Text_Anchor::Middle_Right);
  Image* plate = nullptr;
  Game_Object& panel = Add_Side_Panel(scene, root, "Mission_Panel", &plate);
  selector.backgroundImage = *plate;
  selector.titleText = Add_Value_Label(scene, panel.transform, "Title_Text", 40, kTop_Left, Vec2(540, 56), Vec2(20, -14));
  selector.starsParent = Add_Stars(scene, panel.transform, "Difficulty_Stars", 5, kTop_Left, Vec2(22, -82));
  Text& briefing = Add_Value_Label(scene, panel.transform, "Description_Text", 24, kTop_Left, Vec2(540, 300),
                                   Vec2(20, -130), Text_Anchor::Upper_Left);
  briefing.lineSpacing = 1.15f;
  selector.descriptionText = briefing;
  Game_Object& lock = Rect_Object(scene, "Locked_Image", panel.transform, Vec2(1, 1), Vec2(56, 56), Vec2(-20, -16));
  Image& ring = Add_Image(lock, Image_Shape::Ring, Vec4(1.0f, 0.45f, 0.35f, 1));
  ring.lineWidth = 8;
  selector.lockedImage = ring;
  Text& message = Add_Value_Label(scene, panel.transform, "Message_Text", 26, Vec2(0, 0), Vec2(540, 80), Vec2(20, 16));
  message.color = Vec4(1.0f, 0.6f, 0.5f, 1);
  selector.messageText = message;

  // The callbacks outlive this function, so they copy this Ref rather than capture the `selector`
  // parameter by reference.
  const Ref<Menu_Scene_Selector_CS> self(selector);
  // The side panel ends at 30 + 580 = 610, so 640 leaves a gap of 30 between it and the arrow. The
  // bool given to Arrow_Button_Pressed is true for left and false for right.
  Button& left = Add_Arrow_Button(scene, root, "Left_Arrow_Button", true, Vec2(0, 0.5f), Vec2(640, 0),
                                  [self] { if (self) self->Arrow_Button_Pressed(true); });
  Button& right = Add_Arrow_Button(scene, root, "Right_Arrow_Button", false, Vec2(1, 0.5f), Vec2(-30, 0),
                                   [self] { if (self) self->Arrow_Button_Pressed(false); });
  selector.arrowButtonObjects = {left.gameObject(), right.gameObject()};
  // Copied out because `panels` is a local of Build_Menu_Panels and a captured reference to it
  // would dangle. If it were still empty here, the copy would stay empty and Select would open
  // nothing.
  Ref<Menu_Player_Selector_CS> players = panels.players;
  selector.selectButtonObject =
      Add_Menu_Button(scene, root, "Select_Button", "Select", "決定", kBottom_Right, Vec2(240, 84), Vec2(-30, 30),
                      kPlay_Colour, [self, players] {
                        // The order of the tests matters: the selector handles the press first,
                        // and the aircraft panel opens only if it returned true. A false result
                        // leaves the player where they are.
                        if (self && self->Select_Button_Pressed() && players) players->Open_Player_Selector();
                      }).gameObject();
  // Without a callback, scoreButtonObject is left unassigned. The offset of -290 is the 30 margin
  // plus Select's width of 240 plus a gap of 20, so it has to follow any change to Select's size.
  if (openScoreboard)
    selector.scoreButtonObject =
        Add_Menu_Button(scene, root, "Score_Button", "Score", "記録", kBottom_Right, Vec2(200, 84), Vec2(-290, 30),
                        kButton_Colour, [self, openScoreboard] {
                          if (self && self->Score_Button_Pressed()) openScoreboard();
                        }).gameObject();
  // Made with an empty callback because the Open_URL_CS it calls has to be added to the button's
  // own object, which exists only after this call; onClick is set below.
  Button& link = Add_Menu_Button(scene, root, "Link_Button", "Website", "ウェブサイト", Vec2(0, 0), Vec2(200, 64),
                                 Vec2(30, 30), kQuiet_Colour, {});
  auto& url = link.gameObject().Add_Component<Open_URL_CS>();
  url.url = kLink_Address;
  link.onClick = [opener = Ref<Open_URL_CS>(url)] { if (opener) opener->Open_URL(); };

  Game_Object& banner = Rect_Object(scene, "Scroll_Message", root, Vec2(0.5f), Vec2(1280, 110), Vec2(0));
  Add_Image(banner, Image_Shape::Rectangle, Vec4(0.9f, 0.7f, 0.15f, 0.85f));
  Add_Value_Label(scene, banner.transform, "Scroll_Message_Text", 56, Vec2(0.5f), Vec2(1280, 100), Vec2(0),
                  Text_Anchor::Middle_Center);
  selector.scrollMessageObject = banner;
  selector.changeSound = UI_Change_Sound();
  selector.unlockedSound = Unlocked_Sound();
  selector.selectButtonSound = UI_Confirm_Sound();
  selector.scoreButtonSound = UI_Click_Sound();
}

// Creates the aircraft widgets. The star and point rows come from two tables running down one
// shared `y`, so adding a row moves everything after it; the message at the bottom is anchored
// separately and does not move.
void Build_Aircraft_Panel(Scene& scene, Menu_Player_Selector_CS& selector, Canvas& canvas, Menu_Panels& panels) {
  Transform& root = canvas.transform();
  Add_Fixed_Label(scene, root, "Heading_Text", "Select an aircraft", "機体選択", 30, Vec2(1, 1), Vec2(520, 50),
                  Vec2(-30, -30), Text_Anchor::Middle_Right);
  Game_Object& panel = Add_Side_Panel(scene, root, "Aircraft_Panel", nullptr);
  selector.nameText = Add_Value_Label(scene, panel.transform, "Name_Text", 44, kTop_Left, Vec2(540, 60), Vec2(20, -14));
  // Each row pairs its labels with a pointer to the selector field that receives the row's stars,
  // so a row cannot be drawn without being connected.
  const struct {
    const char* name;
    const char* english;
    const char* japanese;
    Ref<Game_Object> Menu_Player_Selector_CS::*stars;
  } rows[] = {{"Speed", "Speed", "速度", &Menu_Player_Selector_CS::speedStarsParent},
              {"Turn", "Turn", "旋回", &Menu_Player_Selector_CS::turnStarsParent},
              {"Fire", "Fire", "火力", &Menu_Player_Selector_CS::fireStarsParent},
              {"Armor", "Armor", "装甲", &Menu_Player_Selector_CS::armorStarsParent}};
  // Star rows land at -100, -148, -196 and -244, leaving y at -292. The extra 12 below starts the
  // point rows at -304, then -348 and -392; being 40 high, the last ends at -432, clear of the
  // message near the bottom of the 580 panel.
  float y = -100;
  for (const auto& row : rows) {
    // The joined name is a temporary that lives only until the end of this statement, so its
    // c_str() is good for the duration of the call and no longer.
    Add_Fixed_Label(scene, panel.transform, (std::string(row.name) + "_Label").c_str(), row.english, row.japanese, 26,
                    kTop_Left, Vec2(160, 40), Vec2(24, y));
    selector.*row.stars = Add_Stars(scene, panel.transform, (std::string(row.name) + "_Stars").c_str(), 5, kTop_Left,
                                    Vec2(200, y - 4));
    y -= 48;
  }
  const struct {
    const char* name;
    const char* english;
    const char* japanese;
    Ref<Text> Menu_Player_Selector_CS::*value;
  } points[] = {{"Current_Points", "Points", "所持ポイント", &Menu_Player_Selector_CS::currentPointsText},
                {"Cost_Points", "Cost", "出撃コスト", &Menu_Player_Selector_CS::costPointsText},
                {"Total_Points", "Remaining", "残りポイント", &Menu_Player_Selector_CS::totalPointsText}};
  y -= 12;
  for (const auto& row : points) {
    Add_Fixed_Label(scene, panel.transform, (std::string(row.name) + "_Label").c_str(), row.english, row.japanese, 26,
                    kTop_Left, Vec2(240, 40), Vec2(24, y));
    selector.*row.value = Add_Value_Label(scene, panel.transform, (std::string(row.name) + "_Text").c_str(), 28,
                                          kTop_Left, Vec2(260, 40), Vec2(290, y), Text_Anchor::Middle_Right);
    y -= 44;
  }
  // The wording is fixed here in both languages, unlike the mission panel's Message_Text, which is
  // created without any.
  Text& shortMessage = Add_Fixed_Label(scene, panel.transform, "Short_Message_Text", "Not enough points for this aircraft.",
                                       "ポイントが足りません。", 24, Vec2(0, 0), Vec2(540, 50), Vec2(24, 16));
  shortMessage.color = Vec4(1.0f, 0.6f, 0.5f, 1);
  selector.messageText = shortMessage;
  selector.shortColor = Vec4(1.0f, 0.45f, 0.4f, 1);

  const Ref<Menu_Player_Selector_CS> self(selector);
  Add_Arrow_Button(scene, root, "Left_Arrow_Button", true, Vec2(0, 0.5f), Vec2(640, 0),
                   [self] { if (self) self->Arrow_Button_Pressed(true); });
  Add_Arrow_Button(scene, root, "Right_Arrow_Button", false, Vec2(1, 0.5f), Vec2(-30, 0),
                   [self] { if (self) self->Arrow_Button_Pressed(false); });
  // Copied for the same reason as `players` in the mission panel: the callback needs a Ref that is
  // already set and does not depend on `panels`.
  Ref<Menu_Mission_Start_CS> start = panels.start;
  selector.selectButtonObject =
      Add_Menu_Button(scene, root, "Select_Button", "Select", "決定", kBottom_Right, Vec2(240, 84), Vec2(-30, 30),
                      kPlay_Colour, [self, start] {
                        if (self && self->Select_Button_Pressed() && start) start->Open_Mission_Start();
                      }).gameObject();
  Ref<Menu_Scene_Selector_CS> scenes = panels.scenes;
  Button& close = Add_Menu_Button(scene, root, "Close_Button", "Back", "戻る", kBottom_Right, Vec2(200, 84),
                                  Vec2(-290, 30), kQuiet_Colour, [self, scenes] {
                                    // Unlike Select, going back cannot be refused: no result is
                                    // checked. This panel is told to close first, and then the
                                    // mission panel opens.
                                    if (!self) return;
                                    self->Close_Button_Pressed();
                                    if (scenes) scenes->Open_Scene_Selector();
                                  });
  close.isCancel = true;
  selector.changeSound = UI_Change_Sound();
  selector.selectButtonSound = UI_Confirm_Sound();
  selector.closeButtonSound = UI_Back_Sound();
}

// Creates the last step before a mission. Play has no panel to open afterwards and so uses Call,
// while Back returns to the aircraft panel through `panels.players`.
void Build_Start_Dialog(Scene& scene, Menu_Mission_Start_CS& dialog, Canvas& canvas, Menu_Panels& panels) {
  Transform& root = canvas.transform();
  Game_Object& window = Rect_Object(scene, "Mission_Start_Window", root, Vec2(0.5f), Vec2(680, 330), Vec2(0));
  Image& plate = Add_Image(window, Image_Shape::Rounded_Rectangle, Vec4(0.06f, 0.09f, 0.14f, 0.92f));
  plate.cornerRadius = 20;
  plate.raycastTarget = true;
  Add_Fixed_Label(scene, window.transform, "Start_Heading_Text", "Ready for take-off", "出撃準備", 34, Vec2(0.5f, 1),
                  Vec2(640, 50), Vec2(0, -20), Text_Anchor::Middle_Center);
  dialog.sceneNameText = Add_Value_Label(scene, window.transform, "Scene_Name_Text", 30, Vec2(0.5f, 1),
                                         Vec2(620, 44), Vec2(0, -90), Text_Anchor::Middle_Center);
  dialog.playerNameText = Add_Value_Label(scene, window.transform, "Player_Name_Text", 30, Vec2(0.5f, 1),
                                          Vec2(620, 44), Vec2(0, -140), Text_Anchor::Middle_Center);
  const Ref<Menu_Mission_Start_CS> self(dialog);
  dialog.playButtonObject = Add_Menu_Button(scene, window.transform, "Play_Button", "Play", "出撃", Vec2(0.5f, 0),
                                            Vec2(240, 84), Vec2(-130, 30), kPlay_Colour,
                                            Call(dialog, &Menu_Mission_Start_CS::Play_Button_Pushed))
                                .gameObject();
  Ref<Menu_Player_Selector_CS> players = panels.players;
  Button& close = Add_Menu_Button(scene, window.transform, "Close_Button", "Back", "戻る", Vec2(0.5f, 0),
                                  Vec2(200, 84), Vec2(130, 30), kQuiet_Colour, [self, players] {
                                    // A Back press while the dialog is still opening is dropped
                                    // whole; otherwise it would start closing a half-open dialog
                                    // and bring the aircraft panel up at the same time.
                                    if (!self || self->Is_Opening()) return;
                                    self->Close_Button_Pressed();
                                    if (players) players->Open_Player_Selector();
                                  });
  close.isCancel = true;
  dialog.closeButtonSound = UI_Back_Sound();
}

}  // namespace

Menu_Panels Build_Menu_Panels(Scene& scene, const std::vector<Scene_Data>& missions,
                              std::shared_ptr<const Player_Data_Base> aircraft, const Menu_Views& views,
                              std::function<void()> openScoreboard) {
  Menu_Panels panels;
  Canvas& sceneCanvas = Add_Panel_Canvas(scene, "Scene_Selector_Canvas");
  Canvas& playerCanvas = Add_Panel_Canvas(scene, "Player_Selector_Canvas");
  Canvas& startCanvas = Add_Panel_Canvas(scene, "Mission_Start_Canvas", 5);
  auto& scenes = sceneCanvas.gameObject().Add_Component<Menu_Scene_Selector_CS>();
  auto& players = playerCanvas.gameObject().Add_Component<Menu_Player_Selector_CS>();
  auto& start = startCanvas.gameObject().Add_Component<Menu_Mission_Start_CS>();
  // Must stay ahead of the Build_ calls, which copy these Refs into callbacks; a Ref set later
  // would not reach the buttons.
  panels.scenes = scenes;
  panels.players = players;
  panels.start = start;

  // Data and views are separate lists matched by position, so `missions` and `aircraft` should be
  // the same lists, in the same order, that Build_Menu_Views made `views` from.
  scenes.sceneDataBase = missions;
  scenes.sceneViewsParentObject = views.sceneViewsParent;
  scenes.sceneViewObjects = views.sceneViews;
  players.playerDataBase = std::move(aircraft);
  players.playerViewsParentObject = views.playerViewsParent;
  players.playerViewsObjects = views.playerViews;

  // `openScoreboard` is moved from here and, like `aircraft` above, must not be used afterwards.
  // None of these builders opens a panel.
  Build_Mission_Panel(scene, scenes, sceneCanvas, std::move(openScoreboard), panels);
  Build_Aircraft_Panel(scene, players, playerCanvas, panels);
  Build_Start_Dialog(scene, start, startCanvas, panels);
  return panels;
}

}  // namespace sortie::content::menu
