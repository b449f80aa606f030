/*
 * Settles a finished sortie's rewards once, then plays the outcome back on screen.
 * Mission_Finished has Mission_Result::Compute work out the result from the statistics, the stored
 * record and the old total, and Apply_Result stores it; the coroutines afterwards only display it.
 * Result_Sequence shows the message, then the achievements until Next is pressed, then the score;
 * a failed sortie skips the achievements. Before the result, Update tracks the easiest difficulty
 * flown, which the result is credited with. Leaving is possible only once the phase reaches Done.
 */
#include "game/mission/mission_finished.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "game/core/data_save_manager.h"
#include "game/core/general_settings.h"
#include "game/mission/number_text.h"
#include "game/presentation/scene_open.h"
#include "game/presentation/sound_manager.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sortie {
namespace {

// The order of these entries is shared by the points, the conditions, flags and counters in
// Compute, the label arrays and the step numbers in Play_Achievement_Step. Adding or moving an
// achievement means changing them together.
constexpr int kAchievement_Count = 7;
constexpr const char* kAchievement_Names[kAchievement_Count] = {"Is_Cleared", "No_Continue", "No_Boost",
                                                                "No_Reticle", "No_Radar",    "Hit_Rate",
                                                                "Shot_Dist"};
// A sortie that meets every condition earns 1100 points. They are paid each time a condition is
// met, not only the first time.
constexpr int kAchievement_Points[kAchievement_Count] = {100, 100, 100, 200, 200, 200, 200};

void Raise(int& counter) {
  // Stops at INT_MAX, since going past it would be signed overflow, which is undefined in C++.
  if (counter < INT_MAX) ++counter;
}

// Takes a 64-bit value so that callers can add first and clamp afterwards.
int Clamp_Points(int64_t points) { return int(std::clamp<int64_t>(points, 0, kMax_Total_Points)); }

void Set_Text(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

void Set_Color(const Ref<Text>& text, Vec4 colour) {
  if (text) text->color = colour;
}

// A name's star sits among its children and always wears the name's colour.
void Set_Name_Color(const Ref<Text>& name, Vec4 colour) {
  if (!name) return;
  name->color = colour;
  for (Image* star : name->gameObject().Get_Components_In_Children<Image>(true)) star->color = colour;
}

std::string Points_Text(int points) { return Fixed_Text(points, 0) + "pt"; }
// Appended rather than "+" + text: GCC 12 warns (-Wrestrict) on a literal
// put in front of a temporary string once it is inlined.
std::string Prefixed(const char* prefix, const std::string& text) {
  std::string out = prefix;
  out += text;
  return out;
}

std::string Plus_Points_Text(int points) { return Prefixed("+", Points_Text(points)); }

}  // namespace

// Works on copies and touches no shared state, so the caller decides what to store. A sortie that
// was not completed leaves the record as it was and earns no achievement points, but its kill
// points still count.
Mission_Result Mission_Result::Compute(bool isCompleted, const Score_Data& data, const Scene_Record& before,
                                       int totalPoints, Difficulty level) {
  Mission_Result r;
  r.isCompleted = isCompleted;
  r.difficulty = level;
  r.record = before;
  r.wasCompleted = before.Is_Completed;
  r.totalBefore = Clamp_Points(totalPoints);

  // A countdown lasted out below its target is completed, not cleared: no
  // clear, so the mission it unlocks stays shut.
  r.isCleared = isCompleted && data.Reaches_Target();
  if (isCompleted) {
    Scene_Record& rec = r.record;
    const float hitRate = data.hitRate();
    // The reticle and radar conditions also ask for at least one hit, so flying a sortie without
    // hitting anything does not earn them. The limits are inclusive: a hit rate of exactly 80 or a
    // shot of exactly 400 passes.
    const bool met[kAchievement_Count] = {
        r.isCleared,
        data.continueCount == 0,
        data.boostTime == 0.0f,
        data.reticleUsageCount == 0 && data.hitCount != 0,
        data.radarUsageCount == 0 && data.hitCount != 0,
        hitRate >= 80.0f,
        data.shotDist >= 400.0f,
    };
    bool* flags[kAchievement_Count] = {&rec.Is_Cleared, &rec.No_Continue, &rec.No_Boost, &rec.No_Reticle,
                                       &rec.No_Radar,   &rec.Hit_Rate,    &rec.Shot_Dist};
    // The last two achievements have no counter; the record keeps a best value for them instead.
    int* counters[kAchievement_Count] = {&rec.Cleared_Times, &rec.No_Continue_Times, &rec.No_Boost_Times,
                                         &rec.No_Reticle_Times, &rec.No_Radar_Times, nullptr, nullptr};
    for (int i = 0; i < kAchievement_Count; ++i) {
      Achievement_Outcome& a = r.achievements[size_t(i)];
      a.name = kAchievement_Names[i];
      a.met = met[i];
      // Read before the flag is raised below, so the screen can tell a new achievement from one
      // already held.
      a.wasHeld = *flags[i];
      a.points = met[i] ? kAchievement_Points[i] : 0;
      // A missed condition never takes a flag away: what an earlier sortie earned stays.
      if (!met[i]) continue;
      *flags[i] = true;
      if (counters[i]) Raise(*counters[i]);
      r.achievementPoints += a.points;
    }
    // Bests are kept even below the achievement limits: a 66.7 after a 50 is stored, though it
    // does not earn the hit-rate flag.
    if (hitRate > rec.Best_Hit_Rate) rec.Best_Hit_Rate = hitRate;
    if (data.shotDist > rec.Best_Shot_Dist) rec.Best_Shot_Dist = data.shotDist;
    // The first clear sets the level, a clear at a harder one raises it.
    if (r.isCleared && (!before.Is_Cleared || int(level) > rec.Cleared_Difficulty))
      rec.Cleared_Difficulty = int(level);
    // The flags gather over several sorties, so a record holding six becomes complete when a later
    // sortie meets only the seventh.
    const bool allHeld = rec.Is_Cleared && rec.No_Continue && rec.No_Boost && rec.No_Reticle && rec.No_Radar &&
                         rec.Hit_Rate && rec.Shot_Dist;
    // Testing the old state makes completesNow true only for the sortie that completes the record,
    // not for later ones.
    if (!rec.Is_Completed && allHeld) {
      rec.Is_Completed = true;
      r.completesNow = true;
    }
  }

  // Summed wide: a run of absurd kill points cannot wrap round to a loss.
  const int64_t kills = data.Kill_Points();
  // Half of the int range leaves room to add the achievement points on the next line without
  // overflow.
  r.killPoints = int(std::clamp<int64_t>(kills, INT_MIN / 2, INT_MAX / 2));
  r.sortiePoints = r.achievementPoints + r.killPoints;
  // The total never drops below zero: 300 before and -500 from the sortie give 0, not -200.
  r.totalAfter = Clamp_Points(int64_t(r.totalBefore) + r.sortiePoints);
  return r;
}

void Mission_Finished_CS::Awake() { Instance = this; }

void Mission_Finished_CS::Start() {
  Note_Difficulty();
  thisCanvas = gameObject().Get_Component<Canvas>();
  thisAudioSource = gameObject().Get_Component<Audio_Source>();
  // If the sortie ended before this Start ran, the result is already under way and must not be
  // hidden again.
  if (started) return;
  // Nothing of the result is up, or clickable, before the sortie ends.
  Show_Canvas(false);
  for (const Ref<Game_Object>* part : {&finishedMessageObject, &achievementsObject, &scoreObject})
    if (*part) (*part)->Set_Active(false);
}

// Only frames in which the sortie moves on count: a level passed through
// in the paused options window was never flown.
void Mission_Finished_CS::Update() {
  if (!started && Time::Delta_Time() > 0) Note_Difficulty();
}

void Mission_Finished_CS::Note_Difficulty() {
  // Keeps the lowest level seen: flying at level 2, dropping to 0 and going back to 2 leaves 0, so
  // raising the level late earns no harder clear.
  easiestDifficulty = std::min(easiestDifficulty, int(Current_Difficulty()));
}

Difficulty Mission_Finished_CS::Sortie_Difficulty() const {
  // A value of kDifficulty_Steps or more names no level, so the current setting stands in for it.
  return easiestDifficulty < kDifficulty_Steps ? Difficulty_Of(easiestDifficulty) : Current_Difficulty();
}

const char* Mission_Finished_CS::Phase_Name() const {
  switch (phase) {
    case Phase::Message: return "message";
    case Phase::Achievements: return "achievements";
    case Phase::Score: return "score";
    case Phase::Done: return "done";
    case Phase::Hidden: break;
  }
  return "hidden";
}

Vec4 Mission_Finished_CS::Get_Achievements_Color(bool isAchieved) const {
  return isAchieved ? achievementsAlreadyColor : achievementsYetColor;
}

void Mission_Finished_CS::Mission_Finished(bool isCompleted, const Score_Data& data) {
  // The first ending wins. A second call would pay the points and raise the counters again.
  if (started) return;
  Note_Difficulty();
  started = true;
  scoreData = data;  // the sortie's statistics as they stand now
  for (const auto& [name, kills] : data.Kills_Dic) {
    auto points = data.Points_Dic.find(name);
    // A target with kills but no points entry still gets its row, worth 0 points.
    rows.push_back({name, points == data.Points_Dic.end() ? 0 : points->second, kills});
  }
  const std::string& key = General_Settings_CS::Selected_Scene_Name;
  const auto found = General_Settings_CS::Scene_Record_Dic.find(key);
  // Copied so that Compute sees the record as it was before this sortie; a mission without one
  // starts from a default record.
  const Scene_Record before =
      found != General_Settings_CS::Scene_Record_Dic.end() ? found->second : Scene_Record{};
  result = Mission_Result::Compute(isCompleted, data, before, General_Settings_CS::Current_Score_Record.Total_Points,
                                   Sortie_Difficulty());
  // Stored before the playback starts, so leaving during the screens does not lose the reward.
  Apply_Result();

  for (const Ref<Canvas>& canvas : disabledCanvases)
    if (canvas) canvas->Set_Enabled(false);
  Switch_Music(isCompleted);
  Start_Routine(Result_Sequence());
}

// All at once, and kept on the device before the first frame of the screen.
void Mission_Finished_CS::Apply_Result() {
  // A failed sortie leaves the records alone, while the points total below is updated either way.
  if (result.isCompleted) {
    const std::string& key = General_Settings_CS::Selected_Scene_Name;
    if (key.empty()) {
      Log::Error("Mission_Finished_CS: 'Selected_Scene_Name' is empty; the mission's record is not updated.");
    } else {
      General_Settings_CS::Find_Or_Add_Scene_Record(key) = result.record;
    }
  }
  General_Settings_CS::Current_Score_Record.Total_Points = result.totalAfter;
  // A scene that never read the saved data has nothing it may write over.
  if (General_Settings_CS::savedDataRead) Data_Save_Manager_CS::Save();
}

Routine Mission_Finished_CS::Result_Sequence() {
  co_await Wait_Seconds{result.isCompleted ? 1.0 : 0.5};

  Show_Canvas(true);
  if (achievementsObject) achievementsObject->Set_Active(false);
  if (scoreObject) scoreObject->Set_Active(false);
  if (finishedMessageObject) {
    const bool japanese = General_Settings_CS::Is_Japanese();
    const char* message = result.isCompleted ? (japanese ? "ミッション完了" : "Mission Completed")
                                             : (japanese ? "ミッション失敗" : "Mission Failed");
    if (Text* text = finishedMessageObject->Get_Component_In_Children<Text>(true)) text->text = message;
    finishedMessageObject->Set_Active(true);
    Animation* pop = finishedMessageObject->Get_Component<Animation>();
    if (pop && pop->clip) pop->Play();
  }
  Play(result.isCompleted ? missionCompletedSound : missionFailedSound);
  phase = Phase::Message;

  co_await Wait_Seconds{2.0};

  if (result.isCompleted) {
    // Runs beside this routine, which waits for showScoreFlag. Next_Button_Pressed raises that
    // flag, and only after the last step has been shown.
    Start_Routine(Show_Achievements());
    while (!showScoreFlag) co_await Next_Frame{};
    // Without a window, an animation or a clip there is nothing to wait for and the window is
    // simply switched off.
    if (achievementsObject && Play_Clip(achievementsObject.Get(), windowCloseAnimClip)) {
      const Ref<Animation> closing(achievementsObject->Get_Component<Animation>());
      while (closing && closing->Is_Playing()) co_await Next_Frame{};
    }
    if (achievementsObject) achievementsObject->Set_Active(false);
  }
  Start_Routine(Show_Score());
}

Routine Mission_Finished_CS::Show_Achievements() {
  phase = Phase::Achievements;
  if (achievementsObject) achievementsObject->Set_Active(true);
  Play_Clip(achievementsObject.Get(), windowOpenAnimClip);
  Play(achievementsSound);
  if (nextButtonObject) nextButtonObject->Set_Active(false);
  // A mission completed earlier starts with the completed background; one completed by this sortie
  // changes to it only after the last step.
  if (achievementsBgImage && result.wasCompleted) achievementsBgImage->color = completedBgColor;
  const Ref<Text> names[kAchievement_Count] = {clearedNameText,   noContinueNameText, noBoostNameText,
                                               noReticleNameText, noRadarNameText,    hitRateNameText,
                                               shotDistNameText};
  for (int i = 0; i < kAchievement_Count; ++i)
    Set_Name_Color(names[i], Get_Achievements_Color(result.achievements[size_t(i)].wasHeld));
  for (const Ref<Text>* value : {&noContinueValueText, &noBoostValueText, &hitRateValueText, &shotDistValueText})
    Set_Text(*value, "");
  Set_Text(achievementsSubTotalPointsText, Points_Text(0));

  co_await Wait_Seconds{1.0};
  for (int step = 0; step < kAchievement_Count; ++step) {
    Play_Achievement_Step(step);
    co_await Wait_Seconds{achievementsInterval};
  }

  if (result.completesNow) {
    if (achievementsBgImage) achievementsBgImage->color = completedBgColor;
    Play(achievementsCompletedSound);
  } else {
    Play(achievementsFailedSound);
  }
  if (nextButtonObject) nextButtonObject->Set_Active(true);
  // Opens the gate in Next_Button_Pressed, which ignores presses made before this point.
  nextShown = true;
}

// Plays back one step of an outcome already kept in the record.
void Mission_Finished_CS::Play_Achievement_Step(int step) {
  const Achievement_Outcome& a = result.achievements[size_t(step)];
  const Ref<Text> names[kAchievement_Count] = {clearedNameText,   noContinueNameText, noBoostNameText,
                                               noReticleNameText, noRadarNameText,    hitRateNameText,
                                               shotDistNameText};
  // Stands in for the rows that have no value label; Set_Color skips an empty reference.
  const Ref<Text> none;
  const Ref<Text>* values[kAchievement_Count] = {&none, &noContinueValueText, &noBoostValueText, &none,
                                                 &none, &hitRateValueText,    &shotDistValueText};
  // Only these four steps have a figure to show; it comes from this sortie's statistics, not from
  // the record's bests.
  switch (step) {
    case 1: Set_Text(noContinueValueText, "x " + Fixed_Text(scoreData.continueCount, 0)); break;
    case 2: Set_Text(noBoostValueText, Fixed_Text(scoreData.boostTime, 1) + "s"); break;
    case 5: Set_Text(hitRateValueText, Fixed_Text(scoreData.hitRate(), 1) + "%"); break;
    case 6: Set_Text(shotDistValueText, Fixed_Text(scoreData.shotDist, 1) + "m"); break;
    default: break;
  }
  stepsShown = step + 1;
  if (a.met) {
    Set_Name_Color(names[step], achievementsSuccessColor);
    Set_Color(*values[step], achievementsSuccessColor);
    // An achievement held before gets a different sound from a new one, though both add points.
    Play(a.wasHeld ? achievementsStaySound : achievementsNewSound);
    // Carried on into Show_Score, which adds the kills to it. With steps 0 and 2 met and step 1
    // missed, the label reads +100pt, stays, then reads +200pt.
    subtotalPoints += a.points;
    Set_Text(achievementsSubTotalPointsText, Plus_Points_Text(subtotalPoints));
  } else {
    Play(achievementsFailedSound);
    // The name is left in its starting colour, so a missed achievement that was held before still
    // shows as held.
    Set_Color(*values[step], achievementsYetColor);
  }
}

Routine Mission_Finished_CS::Show_Score() {
  phase = Phase::Score;
  if (scoreObject) scoreObject->Set_Active(true);
  Play_Clip(scoreObject.Get(), windowOpenAnimClip);
  Play(scoreSound);

  const int n = int(rows.size());
  if (scoreBgImage && nameOriginalObject) {
    Rect_Transform* bg = scoreBgImage->transform().Rect();
    const Rect_Transform* row = nameOriginalObject->transform.Rect();
    // The background already has room for one row, so it grows by n - 1: a height of 200 with rows
    // of 30 becomes 290 for four rows and 170 for none. This reads the original row, so it must
    // come before the originals are destroyed.
    if (bg && row) bg->sizeDelta.y = std::max(0.0f, bg->sizeDelta.y + float(n - 1) * row->sizeDelta.y);
  }
  if (scoreBgImage && result.record.Is_Completed) scoreBgImage->color = completedBgColor;

  const Ref<Game_Object> originals[3] = {nameOriginalObject, pointsOriginalObject, killsOriginalObject};
  Scene& scene = gameObject().scene();
  for (const Row& row : rows) {
    Ref<Text> cells[3];
    for (int c = 0; c < 3; ++c) {
      if (!originals[c]) continue;
      Game_Object& copy = scene.Clone(*originals[c]);
      // The pointer difference is the row's index, which gives each copy its own number.
      copy.name = originals[c]->name + "_" + std::to_string(&row - rows.data());
      cells[c] = copy.Get_Component_In_Children<Text>(true);
    }
    Set_Text(cells[0], row.name);
    Set_Text(cells[1], Points_Text(row.points));
    Set_Text(cells[2], "");
    // Added even when there is no label, so that killsCells[i] keeps matching rows[i] in the count
    // below.
    killsCells.push_back(cells[2]);
  }
  // The originals serve only as patterns and go once the rows are copied; with no rows none of
  // them stays on screen.
  for (const Ref<Game_Object>& original : originals)
    if (original) scene.Destroy(*original.Get());

  Set_Text(scoreSubscoreTotalPointsText, Plus_Points_Text(subtotalPoints));
  Set_Text(difficultyText, Difficulty_Line(result.difficulty, General_Settings_CS::Is_Japanese()));
  // The old total stays up while the rows are counted and changes to the new one at the end.
  shownTotal = result.totalBefore;
  Set_Text(scoreTotalPointsText, Points_Text(shownTotal));
  if (backButtonObject) backButtonObject->Set_Active(false);
  if (retryButtonObject) retryButtonObject->Set_Active(false);

  co_await Wait_Seconds{1.0};
  for (size_t i = 0; i < rows.size(); ++i) {
    Set_Text(killsCells[i], Prefixed("x", Fixed_Text(rows[i].kills, 0)));
    // Multiplied in 64 bits and held to the limits Compute uses. A row of 3 kills at 50 points
    // takes a subtotal of 200 to 350.
    subtotalPoints = int(std::clamp<int64_t>(subtotalPoints + int64_t(rows[i].points) * rows[i].kills, INT_MIN / 2,
                                             INT_MAX / 2));
    rowsShown = int(i) + 1;
    Set_Text(scoreSubscoreTotalPointsText, Plus_Points_Text(subtotalPoints));
    Play(countSound);
    co_await Wait_Seconds{pointsInterval};
  }

  // What the screen has counted is what was paid when the result began.
  subtotalPoints = result.sortiePoints;
  Set_Text(scoreSubscoreTotalPointsText, Plus_Points_Text(subtotalPoints));
  shownTotal = result.totalAfter;
  Set_Text(scoreTotalPointsText, Points_Text(shownTotal));
  if (backButtonObject) backButtonObject->Set_Active(true);
  if (retryButtonObject) retryButtonObject->Set_Active(true);
  Play(result.isCompleted ? missionCompletedSound : countSound);
  // Set last, because Open_Scene refuses to leave in any earlier phase.
  phase = Phase::Done;
}

void Mission_Finished_CS::Next_Button_Pressed() {
  // Needs the button to have been shown and not yet pressed, so a double press counts once.
  if (!nextShown || showScoreFlag) return;
  showScoreFlag = true;
  if (nextButtonObject)
    if (Button* button = nextButtonObject->Get_Component<Button>()) button->interactable = false;
}

void Mission_Finished_CS::Back_Button_Pressed() { Open_Scene(true); }
void Mission_Finished_CS::Retry_Button_Pressed() { Open_Scene(false); }

// The one way out of the result, behind the scene opener's fade-out.
void Mission_Finished_CS::Open_Scene(bool toMenu) {
  // The leaving flag lets only the first of the Back and Retry presses open a scene.
  if (phase != Phase::Done || leaving) return;
  leaving = true;
  for (Button* button : gameObject().Get_Components_In_Children<Button>(true)) button->interactable = false;
  const auto& list = Scene_Manager::Build_List();
  // Retry keeps this target, the scene being played.
  std::string target = gameObject().scene().Name();
  if (toMenu) {
    // The menu is looked up by name first, then by its index in the build list if that is in
    // range; failing both, the target is empty.
    target = Scene_Manager::Has(menuSceneName) ? menuSceneName
             : menuSceneIndex >= 0 && menuSceneIndex < int(list.size()) ? list[size_t(menuSceneIndex)]
                                                                        : std::string();
  }
  Scene_Open_CS::Open_From(gameObject(), target);
}

// The completion or failure piece; the sound manager's cross-fade takes over
// here once the game has it.
void Mission_Finished_CS::Switch_Music(bool isCompleted) {
  // When a sound manager exists it handles the change, and the music source and pieces set here
  // are not used.
  if (Sound_Manager_CS* music = Sound_Manager_CS::Instance.Get()) {
    music->Switch_BGM(isCompleted);  // a cross-fade from the mission's music
    return;
  }
  const Audio_Clip_Ref& piece = isCompleted ? completedMusic : failedMusic;
  if (!musicSource || !piece) return;
  musicSource->clip = piece;
  musicSource->Play();
}

void Mission_Finished_CS::Play(const Audio_Clip_Ref& clip) {
  // Fetched on demand, since the result can begin before Start has stored it.
  if (!thisAudioSource) thisAudioSource = gameObject().Get_Component<Audio_Source>();
  if (thisAudioSource && clip) thisAudioSource->Play_One_Shot(clip);
}

void Mission_Finished_CS::Show_Canvas(bool shown) {
  if (!thisCanvas) thisCanvas = gameObject().Get_Component<Canvas>();
  if (thisCanvas) thisCanvas->Set_Enabled(shown);
}

// Returns true only if playback started, which tells Result_Sequence whether there is a closing
// animation to wait for.
bool Mission_Finished_CS::Play_Clip(Game_Object* window, const Clip_Ref& clip) {
  if (!window || !clip) return false;
  Animation* animation = window->Get_Component<Animation>();
  if (!animation) return false;
  animation->clip = clip;
  return animation->Play();
}

}  // namespace sortie
