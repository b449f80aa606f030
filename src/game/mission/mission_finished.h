#pragma once
// The result screen at the end of a sortie: the finished message, then for a
// completed mission the seven achievements one after another, then the kill
// rows counted up into the sortie's points. Everything the sortie earns is
// worked out and written to the records (and saved) the moment the result
// starts; the screen only plays back what is already kept, so leaving,
// pausing or quitting halfway through loses nothing.
#include <array>
#include <string>
#include <vector>

#include "game/core/difficulty.h"
#include "game/core/instance_slot.h"
#include "game/core/records.h"
#include "game/mission/score_data.h"
#include "platform/animation/animation_clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/routine/routine.h"

namespace sortie {

class Animation;
class Audio_Source;
class Canvas;
class Game_Object;
class Image;
class Text;

// The balance never leaves this range after a result.
inline constexpr int kMax_Total_Points = 9'999'999;

// One of the seven achievements of a completed sortie.
struct Achievement_Outcome {
  const char* name = "";  // the record flag it sets
  bool met = false;
  bool wasHeld = false;  // the record had it before this sortie
  int points = 0;        // earned: 0 when not met
};

// Everything one sortie changes, worked out before anything is shown.
struct Mission_Result {
  bool isCompleted = false;
  bool isCleared = false;  // completed, and the target (if any) reached
  std::array<Achievement_Outcome, 7> achievements{};  // empty names after a failure
  bool wasCompleted = false;  // the record's Is_Completed before
  bool completesNow = false;  // all seven held for the first time
  int achievementPoints = 0;
  int killPoints = 0;
  int sortiePoints = 0;  // achievements first, then kills
  int totalBefore = 0;   // the balance before this sortie's points
  int totalAfter = 0;    // within 0..kMax_Total_Points
  Scene_Record record;   // the mission's record as it is now kept
  Difficulty difficulty = Difficulty::Normal;  // the level the sortie counts at

  // The outcome of a sortie flown at `level` for a mission whose record and
  // balance were `before` and `totalPoints`. A failed sortie changes only
  // the balance.
  static Mission_Result Compute(bool isCompleted, const Score_Data& scoreData, const Scene_Record& before,
                                int totalPoints, Difficulty level = Difficulty::Normal);
};

class Mission_Finished_CS : public Behaviour {
 public:
  std::vector<Ref<Canvas>> disabledCanvases;  // the HUD, hidden when the result starts
  Ref<Game_Object> finishedMessageObject;     // a text among its children, an Animation on itself
  Ref<Game_Object> achievementsObject;        // the achievements window, with its own Animation
  Ref<Image> achievementsBgImage;
  Ref<Game_Object> scoreObject;  // the score window, with its own Animation
  Ref<Image> scoreBgImage;       // its height follows the number of rows
  Ref<Game_Object> nextButtonObject;
  // The buttons that leave the result, shown once the count is over.
  Ref<Game_Object> backButtonObject;   // back to the menu
  Ref<Game_Object> retryButtonObject;  // the same mission again
  Clip_Ref windowOpenAnimClip;
  Clip_Ref windowCloseAnimClip;

  // In the order of the seven steps; each name has a star image among its
  // children that takes the name's colour.
  Ref<Text> clearedNameText, noContinueNameText, noBoostNameText, noReticleNameText, noRadarNameText,
      hitRateNameText, shotDistNameText;
  Ref<Text> noContinueValueText, noBoostValueText, hitRateValueText, shotDistValueText;
  Ref<Text> achievementsSubTotalPointsText;

  // The cells of one score row, cloned once per kind of enemy and then
  // destroyed. The name cell's height is the row height.
  Ref<Game_Object> nameOriginalObject, pointsOriginalObject, killsOriginalObject;
  Ref<Text> scoreSubscoreTotalPointsText;
  Ref<Text> scoreTotalPointsText;
  // Optional: names the level the sortie counts at ("Difficulty: Hard").
  Ref<Text> difficultyText;

  Audio_Clip_Ref missionCompletedSound, missionFailedSound;
  Audio_Clip_Ref achievementsSound, achievementsNewSound, achievementsStaySound, achievementsFailedSound,
      achievementsCompletedSound;
  Audio_Clip_Ref scoreSound, countSound;

  Vec4 achievementsSuccessColor{1.0f, 0.84f, 0.25f, 1.0f};
  Vec4 achievementsAlreadyColor{0.85f, 0.9f, 1.0f, 1.0f};
  Vec4 achievementsYetColor{0.45f, 0.5f, 0.58f, 1.0f};
  Vec4 completedBgColor{0.32f, 0.24f, 0.06f, 0.92f};

  // The music of the result in a scene without a sound manager.
  Ref<Audio_Source> musicSource;
  Audio_Clip_Ref completedMusic, failedMusic;

  // Where the back button goes: the menu by name if the game has it, else
  // this position of the build list.
  std::string menuSceneName = "Menu";
  int menuSceneIndex = 1;

  static constexpr double achievementsInterval = 0.4;
  static constexpr double pointsInterval = 0.4;

  enum class Phase { Hidden, Message, Achievements, Score, Done };

  // The result of the current scene; empty once its scene is gone.
  static inline Instance_Slot<Mission_Finished_CS> Instance;

  // Starts the result of a sortie that has just ended. Only the first call
  // of a scene counts: one sortie pays once.
  void Mission_Finished(bool isCompleted, const Score_Data& data);
  void Next_Button_Pressed();
  void Back_Button_Pressed();
  void Retry_Button_Pressed();
  Vec4 Get_Achievements_Color(bool isAchieved) const;

  Phase Current_Phase() const { return phase; }
  // "hidden", "message", "achievements", "score" or "done" (the runner's trace).
  const char* Phase_Name() const;
  bool Has_Started() const { return started; }
  // The easiest level in force in any frame of play so far: a sortie
  // switched to Hard for its last kill still counts as what it was flown at.
  Difficulty Sortie_Difficulty() const;
  const Mission_Result& Result() const { return result; }
  // How far the screen has got: achievement steps played, rows counted, the
  // points counted so far and the balance on show.
  int Steps_Shown() const { return stepsShown; }
  int Rows_Shown() const { return rowsShown; }
  int Shown_Points() const { return subtotalPoints; }
  int Shown_Total() const { return shownTotal; }
  // The rows of the score window in order of first kill: name, points per
  // kill, kills.
  struct Row {
    std::string name;
    int points = 0;
    int kills = 0;
  };
  const std::vector<Row>& Rows() const { return rows; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Note_Difficulty();
  Routine Result_Sequence();
  Routine Show_Achievements();
  Routine Show_Score();
  void Apply_Result();
  void Play_Achievement_Step(int step);
  void Open_Scene(bool toMenu);
  void Switch_Music(bool isCompleted);
  void Play(const Audio_Clip_Ref& clip);
  void Show_Canvas(bool shown);
  static bool Play_Clip(Game_Object* window, const Clip_Ref& clip);

  Ref<Canvas> thisCanvas;
  Ref<Audio_Source> thisAudioSource;
  Mission_Result result;
  Score_Data scoreData;
  std::vector<Row> rows;
  std::vector<Ref<Text>> killsCells;  // one per row, filled as it is counted
  Phase phase = Phase::Hidden;
  bool started = false;
  bool nextShown = false;
  bool showScoreFlag = false;
  bool leaving = false;
  int subtotalPoints = 0;
  int shownTotal = 0;
  int stepsShown = 0;
  int rowsShown = 0;
  int easiestDifficulty = kDifficulty_Steps;  // above every level until one is seen
};

}  // namespace sortie
