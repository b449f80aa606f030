/*
 * Pages through the listed aircraft and redraws the panel from one shared selection, the static
 * Selected_Player_Index and Selected_Player_Name in the general settings. Start brings the index
 * into range, and the later calls index the list without a range check, so it has to run first and
 * the list must not shrink afterwards. The arrows move the index and have Switch_Player repaint;
 * opening repaints too. Choosing closes the canvas and reports true, with the points left
 * untouched. An empty list turns opening, paging and choosing into no-ops.
 */
#include "game/menu/player_selector.h"

#include <string>

#include "game/core/general_settings.h"
#include "game/menu/japanese_text.h"
#include "game/mission/number_text.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sortie {
namespace {

using GS = General_Settings_CS;

// In C++ the remainder keeps the sign of the dividend, hence the added count and second remainder:
// with 5 aircraft, -1 gives -1, then 4, and stays 4; 5 gives 0. The count must not be zero.
int Wrapped(int index, int count) { return ((index % count) + count) % count; }

}  // namespace

int Menu_Player_Selector_CS::Count() const {
  return playerDataBase ? static_cast<int>(playerDataBase->playerData.size()) : 0;
}

void Menu_Player_Selector_CS::Start() {
  thisCanvas = gameObject().Get_Component<Canvas>();
  thisAudioSource = gameObject().Get_Component<Audio_Source>();
  if (GS::Is_Japanese() && nameText) Adapt_Japanese_Text(*nameText, jpnFont, jpnScale);
  // A mismatch is logged and the panel still works: Switch_Player walks the views by their own
  // number, so an aircraft without a view shows none.
  if (playerViewsObjects.size() != static_cast<size_t>(Count()))
    Log::Error("'Player Views' are not set correctly. (Menu_Player_Selector_CS: 'playerViewsObjects' holds " +
               std::to_string(playerViewsObjects.size()) + " views for " + std::to_string(Count()) + " aircraft.)");
  // Hidden ahead of the empty-list return, so a panel without aircraft is hidden as well.
  if (thisCanvas) thisCanvas->Set_Enabled(false);
  Set_Active(playerViewsParentObject, false);
  if (Count() == 0) {
    Log::Error("Menu_Player_Selector_CS: 'playerDataBase' lists no aircraft; the aircraft selector stays closed.");
    return;
  }
  // Name is the key of the record; both names are written again at each start, so an existing
  // record takes up a changed Japanese name.
  for (const Player_Data& d : playerDataBase->playerData) {
    Player_Record& r = GS::Find_Or_Add_Player_Record(d.Name);
    r.Player_Name = d.Name;
    r.Player_Name_JPN = d.Name_JPN;
  }
  // The spawner may have left an index of a longer list behind.
  if (GS::Selected_Player_Index < 0 || GS::Selected_Player_Index >= Count())
    GS::Selected_Player_Index = Wrapped(GS::Selected_Player_Index, Count());
  GS::Selected_Player_Name = playerDataBase->playerData[GS::Selected_Player_Index].Name;
  Switch_Player();
}

bool Menu_Player_Selector_CS::Is_Open() const { return thisCanvas && thisCanvas->Is_Enabled(); }

void Menu_Player_Selector_CS::Open_Player_Selector() {
  if (Count() == 0) return;
  if (thisCanvas) thisCanvas->Set_Enabled(true);
  Set_Active(playerViewsParentObject, true);
  Switch_Player();  // the balance may have changed since the panel started
}

// Needs a non-empty list, which the caller checks first. The subtraction is done in 64 bits so a
// large cost cannot overflow it. A remainder of exactly 0 is enough: 300 points cover a cost of
// 300.
bool Menu_Player_Selector_CS::Affordable() const {
  const Player_Data& d = playerDataBase->playerData[GS::Selected_Player_Index];
  return int64_t(GS::Current_Score_Record.Total_Points) - d.Cost >= 0;
}

void Menu_Player_Selector_CS::Switch_Player() {
  if (Count() == 0) return;
  const int index = GS::Selected_Player_Index;
  const Player_Data& d = playerDataBase->playerData[index];
  const int points = GS::Current_Score_Record.Total_Points;
  if (nameText) nameText->text = GS::Is_Japanese() ? d.Name_JPN : d.Name;
  Set_Stars(d.Speed, speedStarsParent);
  Set_Stars(d.Turn, turnStarsParent);
  Set_Stars(d.Fire, fireStarsParent);
  Set_Stars(d.Armor, armorStarsParent);
  // The same sum as in Affordable, so the select button is shown exactly when pressing it would
  // succeed.
  const int64_t remainder = int64_t(points) - d.Cost;
  if (currentPointsText) currentPointsText->text = Fixed_Text(points, 0) + "pt";
  // Taken off the balance, so shown with a minus; a free aircraft costs "0pt".
  if (costPointsText) costPointsText->text = Fixed_Text(-double(d.Cost), 0) + "pt";
  if (totalPointsText) {
    totalPointsText->text = Fixed_Text(double(remainder), 0) + "pt";
    totalPointsText->color = remainder < 0 ? shortColor : enoughColor;
  }
  Set_Active(selectButtonObject, remainder >= 0);
  if (messageText) messageText->Set_Enabled(remainder < 0);
  for (size_t j = 0; j < playerViewsObjects.size(); ++j) Set_Active(playerViewsObjects[j], int(j) == index);
}

void Menu_Player_Selector_CS::Arrow_Button_Pressed(bool isLeft) {
  if (Count() == 0) return;
  GS::Selected_Player_Index = Wrapped(GS::Selected_Player_Index + (isLeft ? -1 : 1), Count());
  GS::Selected_Player_Name = playerDataBase->playerData[GS::Selected_Player_Index].Name;
  Play(changeSound);
  Switch_Player();
}

// The parent of the views stays active here, whereas Close_Button_Pressed hides it.
bool Menu_Player_Selector_CS::Select_Button_Pressed() {
  if (Count() == 0 || !Affordable()) return false;
  Play(selectButtonSound);
  if (thisCanvas) thisCanvas->Set_Enabled(false);
  return true;
}

void Menu_Player_Selector_CS::Close_Button_Pressed() {
  Play(closeButtonSound);
  if (thisCanvas) thisCanvas->Set_Enabled(false);
  Set_Active(playerViewsParentObject, false);
}

// Lights the first count children: 3 of 5 lights positions 0 to 2, and a count above the number of
// children lights them all. A child without an Image still takes up a position.
void Menu_Player_Selector_CS::Set_Stars(int count, const Ref<Game_Object>& parent) {
  if (!parent) return;
  int k = 0;
  for (Transform* star : parent->transform.Children()) {
    if (Image* image = star->gameObject().Get_Component<Image>()) image->Set_Enabled(k < count);
    ++k;
  }
}

void Menu_Player_Selector_CS::Set_Active(const Ref<Game_Object>& object, bool active) {
  if (object) object->Set_Active(active);
}

void Menu_Player_Selector_CS::Play(const Audio_Clip_Ref& clip) {
  if (thisAudioSource && clip) thisAudioSource->Play_One_Shot(clip);
}

}  // namespace sortie
