#pragma once
// The records board of the chosen mission: whether it was cleared and at
// which difficulty level at best, a count for each of the six achievements,
// the best hit rate and the longest shot. It reads the record as it opens
// and never writes it.
#include <functional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

class Audio_Source;
class Canvas;
class Image;
class Text;
struct Scene_Record;

class Menu_Scoreboard_CS : public Behaviour {
 public:
  Ref<Image> backgroundImage;
  Ref<Text> titleText;  // optional: the mission's title, in the game's language
  Ref<Text> clearedNameText, noContinueNameText, noBoostNameText, noReticleNameText, noRadarNameText,
      hitRateNameText, shotDistNameText;
  Ref<Text> clearedValueText, noContinueValueText, noBoostValueText, noReticleValueText, noRadarValueText,
      hitRateValueText, shotDistValueText;
  // Optional: the hardest level the mission was cleared at, empty until it is.
  Ref<Text> clearedDifficultyText;
  Vec4 noClearedColor{0.30f, 0.32f, 0.36f, 0.92f};
  Vec4 clearedColor{0.16f, 0.34f, 0.60f, 0.92f};
  Vec4 completedColor{0.62f, 0.48f, 0.12f, 0.92f};
  Vec4 achievementsSuccessColor{1.0f, 0.86f, 0.35f, 1.0f};
  Vec4 achievementsYetColor{0.62f, 0.66f, 0.72f, 1.0f};
  Audio_Clip_Ref closeButtonSound;
  // The scene's way back once the panel has closed (the mission selector).
  std::function<void()> onClosed;

  // Fills the panel in for the mission General_Settings_CS::Selected_Scene_Name
  // and shows it. A mission with no record yet shows as never played.
  void Open_Scoreboard();
  Vec4 Get_Achievements_Color(bool isAchieved) const;
  void Close_Button_Pressed();

  bool Is_Open() const;

  // A best value as shown: one decimal, then the unit ("66.7%", "1234.5m"),
  // rounded as the result rounds it.
  static std::string Format_Best(float value, const char* unit);
  // "Cleared on Hard" for a record cleared at best on Hard; empty for one
  // never cleared.
  static std::string Cleared_Difficulty_Line(const Scene_Record& record, bool japanese);

 protected:
  void Start() override;

 private:
  void Show_Row(const Ref<Text>& name, const Ref<Text>& value, bool achieved, const std::string& shown);

  Ref<Canvas> thisCanvas;
  Ref<Audio_Source> thisAudioSource;
};

}  // namespace sortie
