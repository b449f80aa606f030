/*
 * Shows the stored record of the selected mission as rows of labels and values. Open_Scoreboard
 * takes a copy of the record and passes each row through Show_Row, which colours it by whether the
 * achievement is held. Start hides the panel and reports value labels that are not set; the
 * drawing code skips a missing label, so the rest of the board still fills in. Closing hands
 * control back through the onClosed callback.
 */
#include "game/menu/scoreboard.h"

#include "game/core/difficulty.h"
#include "game/core/general_settings.h"
#include "game/mission/number_text.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sortie {

std::string Menu_Scoreboard_CS::Format_Best(float value, const char* unit) { return Fixed_Text(value, 1) + unit; }

std::string Menu_Scoreboard_CS::Cleared_Difficulty_Line(const Scene_Record& record, bool japanese) {
  // The stored level means something only once the mission is cleared, so an empty line is
  // returned before it is read.
  if (!record.Is_Cleared) return {};
  const char* level = Difficulty_Name(Difficulty_Of(record.Cleared_Difficulty), japanese);
  return japanese ? std::string("クリア難易度：") + level : std::string("Cleared on ") + level;
}

void Menu_Scoreboard_CS::Start() {
  thisCanvas = gameObject().Get_Component<Canvas>();
  thisAudioSource = gameObject().Get_Component<Audio_Source>();
  if (thisCanvas) thisCanvas->Set_Enabled(false);
  else Log::Error("Menu_Scoreboard_CS: no Canvas on '" + gameObject().name + "' to show the panel on.");
  // Pairs each value label with its field name so the log can say which one is missing. The title
  // and difficulty labels are optional and left out.
  const std::pair<const Ref<Text>*, const char*> texts[] = {
      {&clearedValueText, "clearedValueText"},   {&noContinueValueText, "noContinueValueText"},
      {&noBoostValueText, "noBoostValueText"},   {&noReticleValueText, "noReticleValueText"},
      {&noRadarValueText, "noRadarValueText"},   {&hitRateValueText, "hitRateValueText"},
      {&shotDistValueText, "shotDistValueText"}};
  for (const auto& [text, name] : texts)
    if (!*text) Log::Error(std::string("Menu_Scoreboard_CS: '") + name + "' is not set.");
}

bool Menu_Scoreboard_CS::Is_Open() const { return thisCanvas && thisCanvas->Is_Enabled(); }

Vec4 Menu_Scoreboard_CS::Get_Achievements_Color(bool isAchieved) const {
  return isAchieved ? achievementsSuccessColor : achievementsYetColor;
}

void Menu_Scoreboard_CS::Open_Scoreboard() {
  if (thisCanvas) thisCanvas->Set_Enabled(true);
  // Only read here: a mission with no record yet shows as never played, and
  // looking at it adds nothing to the records.
  const auto& records = General_Settings_CS::Scene_Record_Dic;
  const auto found = records.find(General_Settings_CS::Selected_Scene_Name);
  const Scene_Record r = found != records.end() ? found->second : Scene_Record{};

  // An empty Japanese title falls back to the other one rather than leaving the heading blank.
  if (titleText) titleText->text = General_Settings_CS::Is_Japanese() && !r.Scene_Title_JPN.empty() ? r.Scene_Title_JPN : r.Scene_Title;
  if (backgroundImage)
    backgroundImage->color = r.Is_Completed ? completedColor : r.Is_Cleared ? clearedColor : noClearedColor;
  Show_Row(clearedNameText, clearedValueText, r.Is_Cleared, std::to_string(r.Cleared_Times));
  if (clearedDifficultyText) {
    clearedDifficultyText->text = Cleared_Difficulty_Line(r, General_Settings_CS::Is_Japanese());
    clearedDifficultyText->color = Get_Achievements_Color(r.Is_Cleared);
  }
  Show_Row(noContinueNameText, noContinueValueText, r.No_Continue, std::to_string(r.No_Continue_Times));
  Show_Row(noBoostNameText, noBoostValueText, r.No_Boost, std::to_string(r.No_Boost_Times));
  Show_Row(noReticleNameText, noReticleValueText, r.No_Reticle, std::to_string(r.No_Reticle_Times));
  Show_Row(noRadarNameText, noRadarValueText, r.No_Radar, std::to_string(r.No_Radar_Times));
  // The flag decides only the colour, the best value is shown regardless: a best of 66.7 reads
  // "66.7%" in the not-yet colour, as the achievement takes 80.
  Show_Row(hitRateNameText, hitRateValueText, r.Hit_Rate, Format_Best(r.Best_Hit_Rate, "%"));
  Show_Row(shotDistNameText, shotDistValueText, r.Shot_Dist, Format_Best(r.Best_Shot_Dist, "m"));
}

void Menu_Scoreboard_CS::Show_Row(const Ref<Text>& name, const Ref<Text>& value, bool achieved,
                                  const std::string& shown) {
  const Vec4 colour = Get_Achievements_Color(achieved);
  if (name) {
    name->color = colour;
    // The row's icon, when it has one, shares the label's colour.
    if (Image* icon = name->gameObject().Get_Component_In_Children<Image>()) icon->color = colour;
  }
  if (value) {
    value->color = colour;
    value->text = shown;
  }
}

void Menu_Scoreboard_CS::Close_Button_Pressed() {
  // Hidden before the callback runs, so whatever it opens finds Is_Open already false.
  if (thisCanvas) thisCanvas->Set_Enabled(false);
  if (closeButtonSound && thisAudioSource) thisAudioSource->Play_One_Shot(closeButtonSound);
  // Calling an empty std::function throws, hence the test.
  if (onClosed) onClosed();
}

}  // namespace sortie
