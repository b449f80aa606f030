/*
 * Builds a canvas with two panels, the question whether to continue and the warning before giving
 * up, and hands their parts to one Continue_Manager_CS. The manager is made before the panels
 * because each button's click handler is bound to it. Clips, sounds, the cause label and both
 * panels are stored in its fields, so it can run the windows without looking anything up by name.
 */
#include "content/hud/continue_window.h"

#include <memory>

#include "content/hud/hud_widgets.h"
#include "content/hud/window_palette.h"
#include "content/hud/window_widgets.h"
#include "content/sounds/effect_source.h"
#include "content/sounds/sound_effects.h"
#include "game/mission/continue_manager.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace sortie::content {
namespace {

using namespace hud;


// A window that plays its open and close clips.
Game_Object& Add_Panel(Scene& scene, Transform& canvas, const char* name, Vec2 size, Vec4 colour) {
  Game_Object& panel = Add_Window_Panel(scene, canvas, name, size, colour);
  // The Animation gets no clip here; the manager holds one open and one close clip for both
  // panels.
  panel.Add_Component<Animation>();
  return panel;
}

Text& Add_Text(Scene& scene, Transform& panel, const char* name, const char* english, const char* japanese,
              int size, float height, Vec4 colour = Vec4(1, 1, 1, 0.95f)) {
  // Anchored at the panel's top centre, so `height` is the distance from the top edge down to the
  // top of the box, which is 1.5 times the font size tall. In the continue window the title (40 at
  // 24) spans 24 to 84, the cause (28 at 86) 86 to 128 and the message (26 at 134) 134 to 173. A
  // larger font or a moved line must keep these apart.
  Game_Object& o = Rect_Object(scene, name, panel, Vec2(0.5f, 1), Vec2(560, float(size) * 1.5f), Vec2(0, -height));
  return Add_Label(o, english, japanese, size, Text_Anchor::Middle_Center, colour);
}

// Warm, so the reason reads apart from the question under it.
constexpr Vec4 kCause_Colour{1.0f, 0.66f, 0.42f, 1.0f};

// The windows' buttons sit side by side along the bottom of their panel.
Game_Object& Add_Button(Scene& scene, Transform& panel, const char* name, const char* english,
                        const char* japanese, Vec2 offset, Vec4 colour, void (Continue_Manager_CS::*press)(),
                        Continue_Manager_CS& window) {
  // `offset` runs from the panel's bottom centre to the button's. With a width of 230, offsets of
  // -130 and 130 put the pair at -245 to -15 and 15 to 245, a gap of 30 between them.
  return Add_Text_Button(scene, panel, name, english, japanese, Vec2(0.5f, 0), Vec2(230, 72), offset, colour,
                         Call_While_Alive(window, press));
}

}  // namespace

Continue_Manager_CS& Build_Continue_Window(Scene& scene, const std::vector<Canvas*>& hudCanvases) {
  Game_Object& root = scene.Create_Object("Continue_Canvas");
  Canvas& canvas = root.Add_Component<Canvas>();
  canvas.sortOrder = 10;  // over the HUD
  canvas.matchWidthOrHeight = 1;
  Audio_Source& sounds = Add_Effect_Source(root);
  sounds.playOnAwake = false;
  auto& window = root.Add_Component<Continue_Manager_CS>();
  // Null entries are skipped, as the pointer is dereferenced to store the canvas.
  for (Canvas* hud : hudCanvases)
    if (hud) window.disabledCanvases.emplace_back(*hud);
  window.windowOpenAnimClip = Window_Clip("Window_Open", true);
  window.windowCloseAnimClip = Window_Clip("Window_Close", false);
  window.windowOpenSound = Window_Open_Sound();
  window.respawnSound = UI_Confirm_Sound();
  window.giveUpSound = UI_Click_Sound();
  window.warningSound = Warning_Sound();
  window.closeSound = UI_Back_Sound();

  Game_Object& continuePanel = Add_Panel(scene, root.transform, "Continue_Window", Vec2(620, 300), palette::kWindow_Panel);
  Add_Text(scene, continuePanel.transform, "Continue_Title_Text", "Aircraft lost", "機体を失いました", 40, 24);
  // Starts blank in both languages; the manager keeps the label so that the reason can be filled
  // in once it is known. Its row stays reserved even while empty.
  window.causeText =
      Add_Text(scene, continuePanel.transform, "Continue_Cause_Text", "", "", 28, 86, kCause_Colour);
  Add_Text(scene, continuePanel.transform, "Continue_Message_Text", "Continue the mission?", "ミッションを続けますか？",
           26, 134);
  window.continueButton = Add_Button(scene, continuePanel.transform, "Continue_Button", "Continue", "コンティニュー",
                                     Vec2(-130, 30), palette::kGo_On_Button, &Continue_Manager_CS::Respawn_Button_Pressed,
                                     window);
  // Bound to the first give-up handler; the second belongs to the warning's confirm button, which
  // keeps the two steps apart.
  window.giveUpButton = Add_Button(scene, continuePanel.transform, "Give_Up_Button", "Give Up", "あきらめる",
                                   Vec2(130, 30), palette::kLeave_Button, &Continue_Manager_CS::Give_Up_1st_Button_Pressed,
                                   window);
  window.continueObject = continuePanel;

  Game_Object& warningPanel =
      Add_Panel(scene, root.transform, "Warning_Window", Vec2(620, 300), palette::kWarning_Panel);
  Add_Text(scene, warningPanel.transform, "Warning_Title_Text", "Give up?", "あきらめますか？", 40, 34);
  Add_Text(scene, warningPanel.transform, "Warning_Message_Text", "The mission will end as failed.",
           "ミッションは失敗となります。", 26, 110);
  // The confirm button takes the left place, where the other panel has Continue, and Back lies
  // where Give Up was. A second press on the same spot therefore lands on Back.
  Add_Button(scene, warningPanel.transform, "Give_Up_Confirm_Button", "Give Up", "あきらめる", Vec2(-130, 30),
             palette::kLeave_Button, &Continue_Manager_CS::Give_Up_2nd_Button_Pressed, window);
  // The chained call relies on the returned object carrying the Button itself, not a child of it.
  Add_Button(scene, warningPanel.transform, "Close_Button", "Back", "戻る", Vec2(130, 30), palette::kQuiet_Button,
             &Continue_Manager_CS::Close_Button_Pressed, window)
      .Get_Component<Button>()
      ->isCancel = true;  // Escape goes back to the continue window
  window.warningObject = warningPanel;
  // Only the warning is switched off here; the continue panel is left as it was created.
  warningPanel.Set_Active(false);
  return window;
}

}  // namespace sortie::content
