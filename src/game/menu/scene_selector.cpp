/*
 * Drives the mission-choosing panel from two shared settings, the selected index and the selected
 * scene name, which must change together because the list is read by the first and the records by
 * the second. Start brings the records up to date, settles the selection and opens the panel; an
 * arrow press moves the selection and has Switch_Scene redraw the panel. A newly earned mission is
 * revealed by a coroutine that raises isWaiting, and while it is up the arrow, select and score
 * presses are ignored. Unlocks found in Start are saved in the first Update.
 */
#include "game/menu/scene_selector.h"

#include <algorithm>

#include "game/core/data_save_manager.h"
#include "game/core/general_settings.h"
#include "game/menu/japanese_text.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sortie {
namespace {

using GS = General_Settings_CS;

// Adding count before the second remainder lifts the negative result C++ gives for a negative
// index: with 5 missions, -1 becomes 4 and 5 becomes 0. The count must not be zero, so both
// callers leave early on an empty list.
int Wrapped(int index, int count) { return ((index % count) + count) % count; }

}  // namespace

void Menu_Scene_Selector_CS::Start() {
  thisCanvas = gameObject().Get_Component<Canvas>();
  thisAudioSource = gameObject().Get_Component<Audio_Source>();
  if (GS::Is_Japanese())
    for (const Ref<Text>& text : {titleText, descriptionText, messageText})
      if (text) Adapt_Japanese_Text(*text, jpnFont, jpnScale);
  // A mismatch is only reported: Switch_Scene walks the views by their own count and never indexes
  // past them.
  if (sceneViewObjects.size() != sceneDataBase.size())
    Log::Error("'Scene Views' are not set correctly. (Menu_Scene_Selector_CS: 'sceneViewObjects' holds " +
               std::to_string(sceneViewObjects.size()) + " views for " + std::to_string(sceneDataBase.size()) +
               " missions.)");
  Set_Active(scrollMessageObject, false);

  if (sceneDataBase.empty()) {
    // Nothing to page through or start: the panel stays closed.
    Log::Error("Menu_Scene_Selector_CS: 'sceneDataBase' is empty; the mission selector stays closed.");
    if (thisCanvas) thisCanvas->Set_Enabled(false);
    Set_Active(sceneViewsParentObject, false);
    return;
  }
  // Runs before the index is checked and the name derived, since it may move the selection to a
  // mission it has just opened.
  Unlock_Missions();
  // A selection left over from a longer list must still name a mission.
  const int count = static_cast<int>(sceneDataBase.size());
  if (GS::Selected_Scene_Index < 0 || GS::Selected_Scene_Index >= count)
    GS::Selected_Scene_Index = Wrapped(GS::Selected_Scene_Index, count);
  GS::Selected_Scene_Name = sceneDataBase[GS::Selected_Scene_Index].Scene_Name;
  Switch_Scene();
  Open_Scene_Selector();
}

void Menu_Scene_Selector_CS::Unlock_Missions() {
  bool unlocked = false;
  for (size_t i = 0; i < sceneDataBase.size(); ++i) {
    const Scene_Data& d = sceneDataBase[i];
    Scene_Record& r = GS::Find_Or_Add_Scene_Record(d.Scene_Name);
    r.Scene_Title = d.Scene_Title;
    r.Scene_Title_JPN = d.Scene_Title_JPN;
    const std::string& t = d.Trigger_Scene_Name;
    if (!t.empty() && std::none_of(sceneDataBase.begin(), sceneDataBase.end(),
                                   [&](const Scene_Data& m) { return m.Scene_Name == t; }))
      Log::Error("Menu_Scene_Selector_CS: the 'Trigger_Scene_Name' of '" + d.Scene_Name + "' is '" + t +
                 "', which is no mission of 'sceneDataBase'; the mission is open from the start.");
    if (!r.Is_Locked) continue;
    const auto trigger = GS::Scene_Record_Dic.find(t);
    // A mission with no trigger, or whose trigger has no record, opens quietly: unlockedFlag is
    // left alone, so no banner follows, but the change is still due to be saved.
    if (t.empty() || trigger == GS::Scene_Record_Dic.end()) {
      r.Is_Locked = false;
      unlocked = true;
    } else if (trigger->second.Is_Cleared) {
      // With B triggered by A and C by B, a cleared A opens B here, while C stays locked until B
      // is cleared too. If several missions open in one pass, the last one takes the selection.
      r.Is_Locked = false;
      unlocked = true;
      unlockedFlag = true;
      GS::Selected_Scene_Index = static_cast<int>(i);
    }
  }
  // Kept at once, so the banner is not shown again after a quit or a kill;
  // but not before the aircraft panel has added its records in its own Start.
  unlockToSave = unlocked;
}

// Every Start of the scene has run before the first Update: the document
// written now holds the whole menu's records.
void Menu_Scene_Selector_CS::Update() {
  // Nothing is written when the saved data was never read. The flag drops either way, so the save
  // is not tried again on later frames.
  if (unlockToSave && GS::savedDataRead) Data_Save_Manager_CS::Save();
  unlockToSave = false;
  Leave_Hook(Hook::Update);
}

bool Menu_Scene_Selector_CS::Is_Open() const { return thisCanvas && thisCanvas->Is_Enabled(); }

void Menu_Scene_Selector_CS::Open_Scene_Selector() {
  if (sceneDataBase.empty()) return;
  if (thisCanvas) thisCanvas->Set_Enabled(true);
  Set_Active(sceneViewsParentObject, true);
  Switch_Scene();  // the views and buttons follow the selection, whatever changed meanwhile
  if (unlockedFlag) {
    // Lowered before the effect starts, so closing and reopening the panel does not play it twice.
    unlockedFlag = false;
    Start_Routine(Unlocked_Effect());
  }
}

bool Menu_Scene_Selector_CS::Selected_Is_Locked() const {
  const auto r = GS::Scene_Record_Dic.find(GS::Selected_Scene_Name);
  // A selection without a record counts as locked. Unlike Switch_Scene, this lookup adds no
  // record.
  return r == GS::Scene_Record_Dic.end() || r->second.Is_Locked;
}

void Menu_Scene_Selector_CS::Switch_Scene() {
  if (sceneDataBase.empty()) return;
  // Used unchecked below: Start and Arrow_Button_Pressed keep it within the list.
  const int index = GS::Selected_Scene_Index;
  const Scene_Data& d = sceneDataBase[index];
  const Scene_Record& r = GS::Find_Or_Add_Scene_Record(GS::Selected_Scene_Name);
  // Completed is tested first, because a completed record is also a cleared one and would
  // otherwise get the cleared colour.
  if (backgroundImage)
    backgroundImage->color = r.Is_Completed ? completedColor : r.Is_Cleared ? clearedColor : noClearedColor;
  if (titleText) titleText->text = GS::Is_Japanese() ? d.Scene_Title_JPN : d.Scene_Title;
  if (descriptionText) descriptionText->text = GS::Is_Japanese() ? d.Description_JPN : d.Description;
  if (starsParent) {
    int k = 0;
    for (Transform* star : starsParent->transform.Children()) {
      // A Difficulty of 3 lights children 0, 1 and 2. A child without an Image still uses up a
      // place.
      if (Image* image = star->gameObject().Get_Component<Image>()) image->Set_Enabled(k < d.Difficulty);
      ++k;
    }
  }
  // During the unlock effect the lock picture belongs to Unlocked_Effect, which shows and fades it
  // although the record is already open.
  if (lockedImage && !isWaiting) lockedImage->Set_Enabled(r.Is_Locked);
  if (messageText) {
    if (!r.Is_Locked) {
      messageText->text.clear();
    } else {
      const auto t = GS::Scene_Record_Dic.find(d.Trigger_Scene_Name);
      // The condition is worded with the trigger mission's title, or with its raw scene name when
      // it has no record.
      const std::string english = t != GS::Scene_Record_Dic.end() ? t->second.Scene_Title : d.Trigger_Scene_Name;
      const std::string japanese = t != GS::Scene_Record_Dic.end() ? t->second.Scene_Title_JPN : d.Trigger_Scene_Name;
      messageText->text = GS::Is_Japanese() ? "解放条件 「" + japanese + "」を完了。" : "Clear \"" + english + "\" to unlock.";
    }
  }
  // Views past the list stay dark; a short view list simply shows nothing.
  for (size_t j = 0; j < sceneViewObjects.size(); ++j) Set_Active(sceneViewObjects[j], int(j) == index);
  Refresh_Buttons();
}

// Set at once with the selection, so a press later in the same frame already
// meets the buttons of the mission now shown.
void Menu_Scene_Selector_CS::Refresh_Buttons() {
  // Unlocked_Effect keeps these buttons hidden and calls back here once it has lowered isWaiting.
  if (isWaiting) return;
  const bool open = !Selected_Is_Locked();
  Set_Active(selectButtonObject, open);
  Set_Active(scoreButtonObject, open);
}

void Menu_Scene_Selector_CS::Arrow_Button_Pressed(bool isLeft) {
  if (sceneDataBase.empty() || isWaiting) return;
  const int count = static_cast<int>(sceneDataBase.size());
  GS::Selected_Scene_Index = Wrapped(GS::Selected_Scene_Index + (isLeft ? -1 : 1), count);
  GS::Selected_Scene_Name = sceneDataBase[GS::Selected_Scene_Index].Scene_Name;
  Play(changeSound);
  Switch_Scene();
}

bool Menu_Scene_Selector_CS::Select_Button_Pressed() {
  // Refusing here as well as hiding the button covers a press that arrives while the mission is
  // locked or being revealed.
  if (sceneDataBase.empty() || isWaiting || Selected_Is_Locked()) return false;
  Play(selectButtonSound);
  if (thisCanvas) thisCanvas->Set_Enabled(false);
  Set_Active(sceneViewsParentObject, false);
  return true;
}

// Closes the panel like Select, but leaves the scene views active behind the scoreboard.
bool Menu_Scene_Selector_CS::Score_Button_Pressed() {
  if (sceneDataBase.empty() || isWaiting || Selected_Is_Locked()) return false;
  Play(scoreButtonSound);
  if (thisCanvas) thisCanvas->Set_Enabled(false);
  return true;
}

Routine Menu_Scene_Selector_CS::Unlocked_Effect() {
  isWaiting = true;
  Set_Arrows_Active(false);
  Set_Active(selectButtonObject, false);
  Set_Active(scoreButtonObject, false);
  // The record is already unlocked, so Switch_Scene has just hidden the lock; it is brought back
  // to be seen fading.
  if (lockedImage) lockedImage->Set_Enabled(true);
  co_await Wait_Seconds{0.5};

  if (scrollMessageObject) {
    scrollMessageObject->Set_Active(true);
    if (Text* banner = scrollMessageObject->Get_Component_In_Children<Text>(true)) banner->text = "Unlocked";
  }
  Play(unlockedSound);
  co_await Wait_Seconds{1.0};

  const Vec4 colour = lockedImage ? lockedImage->color : Vec4(1);
  for (double c = 0; c < 0.5; c += Time::Delta_Time()) {
    // Opacity falls in a straight line over half a second: 0.25 s in, it is 0.5. The clamp keeps
    // it within 0 and 1.
    if (lockedImage) lockedImage->color.w = std::clamp(1.0f - float(c / 0.5), 0.0f, 1.0f);
    co_await Next_Frame{};
  }
  if (lockedImage) {
    lockedImage->Set_Enabled(false);
    // The fade leaves the picture nearly transparent, so full opacity is restored for the next
    // locked mission that shows it.
    lockedImage->color = Vec4(Vec3(colour), 1.0f);
  }
  Set_Active(scrollMessageObject, false);
  Set_Arrows_Active(true);
  // Must come before Refresh_Buttons, which does nothing while the flag is up.
  isWaiting = false;
  Refresh_Buttons();
}

void Menu_Scene_Selector_CS::Set_Active(const Ref<Game_Object>& object, bool active) {
  if (object) object->Set_Active(active);
}

void Menu_Scene_Selector_CS::Set_Arrows_Active(bool active) {
  for (const Ref<Game_Object>& arrow : arrowButtonObjects) Set_Active(arrow, active);
}

void Menu_Scene_Selector_CS::Play(const Audio_Clip_Ref& clip) {
  if (thisAudioSource && clip) thisAudioSource->Play_One_Shot(clip);
}

}  // namespace sortie
