/*
 * Shows the chosen mission and aircraft from the selections held in General_Settings_CS and starts
 * that mission's scene. Start finds the canvas and audio source and hides the panel;
 * Open_Mission_Start then reads the selection afresh at each opening. Play looks the mission up
 * again by name, and once an opening has begun, isOpening makes both Play and Close return at
 * once.
 */
#include "game/menu/mission_start.h"

#include "game/core/general_settings.h"
#include "game/menu/japanese_text.h"
#include "game/menu/menu_scene_open.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace sortie {
namespace {

using GS = General_Settings_CS;

}  // namespace

void Menu_Mission_Start_CS::Start() {
  thisCanvas = gameObject().Get_Component<Canvas>();
  thisAudioSource = gameObject().Get_Component<Audio_Source>();
  // Done once here and not at each opening, because the scaling works on the current size and
  // would shrink the names further every time.
  if (GS::Is_Japanese())
    for (const Ref<Text>& text : {sceneNameText, playerNameText})
      if (text) Adapt_Japanese_Text(*text, jpnFont, jpnScale);
  if (thisCanvas) thisCanvas->Set_Enabled(false);
}

bool Menu_Mission_Start_CS::Is_Open() const { return thisCanvas && thisCanvas->Is_Enabled(); }

void Menu_Mission_Start_CS::Open_Mission_Start() {
  if (thisCanvas) thisCanvas->Set_Enabled(true);
  // Records are made by the selectors; a name without one is shown as it is.
  const auto r = GS::Scene_Record_Dic.find(GS::Selected_Scene_Name);
  const std::string title = r != GS::Scene_Record_Dic.end() ? r->second.Scene_Title : GS::Selected_Scene_Name;
  const std::string titleJPN = r != GS::Scene_Record_Dic.end() ? r->second.Scene_Title_JPN : GS::Selected_Scene_Name;
  if (sceneNameText)
    sceneNameText->text = GS::Is_Japanese() ? "状況 >> 「" + titleJPN + "」" : "Level >> \"" + title + "\"";
  const auto p = GS::Player_Record_Dic.find(GS::Selected_Player_Name);
  const std::string player = p != GS::Player_Record_Dic.end() ? p->second.Player_Name : GS::Selected_Player_Name;
  const std::string playerJPN = p != GS::Player_Record_Dic.end() ? p->second.Player_Name_JPN : GS::Selected_Player_Name;
  if (playerNameText)
    playerNameText->text = GS::Is_Japanese() ? "機体 >> 「" + playerJPN + "」" : "Aircraft >> \"" + player + "\"";
  if (playButtonObject) playButtonObject->Set_Active(true);
}

void Menu_Mission_Start_CS::Play_Button_Pushed() {
  if (isOpening) return;
  const std::string& name = GS::Selected_Scene_Name;
  const auto r = GS::Scene_Record_Dic.find(name);
  // The missing record is tested first, since the end iterator must not be dereferenced to read
  // the lock.
  if (r == GS::Scene_Record_Dic.end() || r->second.Is_Locked) {
    // The panels keep a locked mission from getting here; a press that slips
    // through (two in one frame) still starts nothing.
    Log::Warning("Menu_Mission_Start_CS: '" + name + "' is locked; it is not opened.");
    return;
  }
  // Keeps the result, so a failed opening leaves the flag false and Play and Close go on working.
  isOpening = Menu_Open_Scene(playButtonObject, name);
}

void Menu_Mission_Start_CS::Close_Button_Pressed() {
  if (isOpening) return;
  if (thisCanvas) thisCanvas->Set_Enabled(false);
  if (thisAudioSource && closeButtonSound) thisAudioSource->Play_One_Shot(closeButtonSound);
}

}  // namespace sortie
