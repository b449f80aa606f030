#include "game/menu/option_manager.h"

#include <algorithm>

#include "game/core/data_save_manager.h"
#include "game/core/game_controller.h"
#include "game/core/data_load_manager.h"
#include "game/core/general_settings.h"
#include "game/core/saved_data_check.h"
#include "game/menu/save_transfer.h"
#include "game/player/player_spawner.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/render/render_settings.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/application.h"
#include "platform/system/text_file.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

// The sea's objects are marked with their quality variant; until the marks
// are in the build, the seas' own surfaces tell the variants apart.
#if __has_include("game/enemy/sea_prop.h")
#include "game/enemy/sea_prop.h"
#define SORTIE_SEA_PROP_MARKS 1
#else
#include "platform/render/sea_surface.h"
#endif

namespace sortie {
namespace {

constexpr float kOn_Decibels = 0;
constexpr float kOff_Decibels = -80;

Option_Data& Options() { return General_Settings_CS::Current_Option_Data; }

// Where a save goes and comes from, when the device has such a place.
std::string Transfer_Hint(bool japanese) {
  const std::string folder = Application::Transfer_Folder();
  if (folder.empty()) return {};
  const std::string shown = Shown_Path(folder);
  return japanese ? "書き出し先は " + shown + " です。読み込むには " + kSave_File_Name + " をそこに置いてください。"
                  : "Exports go to " + shown + ". To import, put " + kSave_File_Name + " there.";
}

// True when `object` is `root` or lies under it.
bool Is_Under(const Game_Object& object, const Game_Object& root) {
  for (const Transform* t = &object.transform; t; t = t->Parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// The toggles on `parent` and on its children that are switched on under it,
// in hierarchy order: whether the panel itself is shown does not matter.
std::vector<Ref<Toggle>> Collect_Toggles(const Game_Object& parent) {
  std::vector<Ref<Toggle>> out;
  for (Toggle* toggle : parent.Get_Components_In_Children<Toggle>(true)) {
    bool shown = true;
    for (const Transform* t = &toggle->transform(); t && &t->gameObject() != &parent; t = t->Parent())
      shown = shown && t->gameObject().Active_Self();
    if (shown) out.emplace_back(*toggle);
  }
  return out;
}

void Show_Step(const std::vector<Ref<Toggle>>& toggles, int index) {
  // Off first, so a group never sees two steps on.
  for (size_t i = 0; i < toggles.size(); ++i)
    if (int(i) != index && toggles[i]) toggles[i]->Set_Is_On(false);
  if (index >= 0 && size_t(index) < toggles.size() && toggles[size_t(index)]) toggles[size_t(index)]->Set_Is_On(true);
}

int Position_Of(const std::vector<Ref<Toggle>>& toggles, const Toggle& toggle) {
  for (size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i].Get() == &toggle) return int(i);
  return -1;
}

void Set_From(const Ref<Toggle>& toggle, bool on) {
  if (toggle) toggle->Set_Is_On(on);
}

}  // namespace

float Option_Manager_CS::Render_Scale_Of(int renderingIndex) {
  switch (renderingIndex) {
    case 1: return 0.75f;
    case 2: return 0.5f;
    case 3: return 0.25f;
    default: return 1.0f;  // step 0, and any step a save may hold that we do not know
  }
}

void Option_Manager_CS::Start() {
  thisCanvas = gameObject().Get_Component<Canvas>();
  thisAudioSource = gameObject().Get_Component<Audio_Source>();
  if (thisCanvas) thisCanvas->Set_Enabled(false);
  else Log::Error("Option_Manager_CS: no Canvas on '" + gameObject().name + "' to show the window on.");
  if (!optionObject) Log::Error("Option_Manager_CS: 'optionObject' is not set.");
  if (warningObject) warningObject->Set_Active(false);
  if (licenseObject) licenseObject->Set_Active(false);
  if (backToMenuObject) backToMenuObject->Set_Active(bool(Player_Spawner_CS::Instance));
  Show_Quit_Button();

  if (renderingTogglesParent) renderingToggles = Collect_Toggles(*renderingTogglesParent);
  else Log::Error("Option_Manager_CS: 'renderingTogglesParent' is not set.");
  if (seaQualityTogglesParent) seaQualityToggles = Collect_Toggles(*seaQualityTogglesParent);
  else Log::Error("Option_Manager_CS: 'seaQualityTogglesParent' is not set.");
  if (difficultyTogglesParent) difficultyToggles = Collect_Toggles(*difficultyTogglesParent);
  if (importObject) importObject->Set_Active(false);

  const std::pair<const Ref<Toggle>*, const char*> onOff[] = {
      {&reticleToggle, "reticleToggle"},         {&radarToggle, "radarToggle"},
      {&invertPitchToggle, "invertPitchToggle"}, {&noviceModeToggle, "noviceModeToggle"},
      {&bgmToggle, "bgmToggle"},                 {&soundToggle, "soundToggle"},
      {&fpsToggle, "fpsToggle"}};
  for (const auto& [toggle, name] : onOff)
    if (!*toggle) Log::Error(std::string("Option_Manager_CS: '") + name + "' is not set.");
  Show_Options();
}

void Option_Manager_CS::Show_Options() {
  // While the toggles are set they show the options, not the player changing them.
  isReady = false;
  const Option_Data& o = Options();
  Show_Step(renderingToggles, o.Rendering_Index);
  Show_Step(seaQualityToggles, o.Sea_Quality_Index);
  Show_Step(difficultyToggles, o.Difficulty_Index);
  Set_From(reticleToggle, o.Enable_Reticle);
  Set_From(radarToggle, o.Enable_Radar);
  Set_From(invertPitchToggle, o.Invert_Pitch);
  Set_From(noviceModeToggle, o.Novice_Mode);
  Set_From(bgmToggle, o.Enable_BGM);
  Set_From(soundToggle, o.Enable_Sound);
  Set_From(fpsToggle, o.Enable_FPS);

  Update_Rendering();
  Update_Sea_Quality();
  Update_Reticle();
  Update_Radar();
  Update_Sound();
  Update_BGM();
  Update_FPS();
  isReady = true;
}

// --- The window -------------------------------------------------------------

void Option_Manager_CS::Switch_Option_Canvas(bool isOpened) {
  // A second open would record the hidden canvases as hidden and lose the
  // HUD for good; a close without an open would unpause what it never paused.
  if (isOpened == isOpen) return;
  isOpen = isOpened;
  if (Game_Controller_CS* controller = Game_Controller_CS::Instance.Get()) controller->Pause(isOpened);
  if (thisCanvas) thisCanvas->Set_Enabled(isOpened);
  if (isOpened) Hide_Other_Canvases();
  else Restore_Other_Canvases();
  if (optionObject) optionObject->Set_Active(isOpened);
  // The sub-panels only ever replace the option panel while the window is
  // up: they start hidden on every opening and go with the window.
  if (warningObject) warningObject->Set_Active(false);
  if (licenseObject) licenseObject->Set_Active(false);
  if (quitObject) quitObject->Set_Active(false);
  if (importObject) importObject->Set_Active(false);
  pendingImport.reset();
  Show_Transfer_Line(Transfer_Hint(false), Transfer_Hint(true));
  Play(isOpened ? openSound : closeSound);
  if (!isOpened && reopenSceneOnClose) {
    reopenSceneOnClose = false;
    Scene_Manager::Load_Scene(Scene_Manager::Active_Scene_Index());
  }
}

void Option_Manager_CS::Hide_Other_Canvases() {
  otherCanvasDic.clear();
  for (Canvas* canvas : gameObject().scene().Find_Objects_Of_Type<Canvas>()) {
    if (Is_Under(canvas->gameObject(), gameObject())) continue;  // the window's own
    otherCanvasDic.emplace_back(*canvas, canvas->Is_Enabled());
  }
  for (auto& [canvas, wasEnabled] : otherCanvasDic)
    if (canvas) canvas->Set_Enabled(false);
}

void Option_Manager_CS::Restore_Other_Canvases() {
  for (auto& [canvas, wasEnabled] : otherCanvasDic)
    if (canvas) canvas->Set_Enabled(wasEnabled);
}

void Option_Manager_CS::Switch_Sub_Panel(const Ref<Game_Object>& panel, bool isOpened, const Audio_Clip_Ref& openClip) {
  if (!panel || !isOpen) return;  // nothing to show, or no window to show it in
  if (optionObject) optionObject->Set_Active(!isOpened);
  panel->Set_Active(isOpened);
  Play(isOpened ? openClip : closeSound);
}

void Option_Manager_CS::Switch_Warning_Object(bool isOpened) { Switch_Sub_Panel(warningObject, isOpened, warningSound); }
void Option_Manager_CS::Switch_License_Object(bool isOpened) { Switch_Sub_Panel(licenseObject, isOpened, licenseSound); }

void Option_Manager_CS::Back_To_Menu_Button_Pressed() {
  Player_Spawner_CS* spawner = Player_Spawner_CS::Instance.Get();
  if (!spawner) {
    Log::Error("Option_Manager_CS: 'Back_To_Menu_Button_Pressed' needs the mission's player spawner; there is none in '" +
               gameObject().scene().Name() + "'.");
    return;
  }
  const int before = General_Settings_CS::Current_Score_Record.Total_Points;
  spawner->Return_Cost();
  // The balance is the player's: the refund reaches the device at once.
  if (General_Settings_CS::Current_Score_Record.Total_Points != before) Save();
}

// --- Quitting ---------------------------------------------------------------

void Option_Manager_CS::Show_Quit_Button() {
  if (quitObject) quitObject->Set_Active(false);
  if (quitButtonObject) quitButtonObject->Set_Active(Application::Can_Quit());
}

void Option_Manager_CS::Switch_Quit_Object(bool isOpened) {
  if (isOpened && !Application::Can_Quit()) return;
  Switch_Sub_Panel(quitObject, isOpened, warningSound);
}

void Option_Manager_CS::Quit_Button_Pressed() {
  // Only from the question, and only where the game may end itself.
  if (!isOpen || !quitObject || !quitObject->Active_Self() || !Application::Can_Quit()) return;
  Application::Set_Run_In_Background(false);
  Application::Quit();
}

// --- Saves to and from a file -----------------------------------------------

void Option_Manager_CS::Show_Transfer_Line(const std::string& english, const std::string& japanese) {
  if (saveTransferText) saveTransferText->text = General_Settings_CS::Is_Japanese() ? japanese : english;
}

void Option_Manager_CS::Export_Save_Button_Pressed() {
  if (!isOpen) return;
  const Text_Export exported = Export_Saved_Data();
  if (exported.ok) {
    Log::Info("Option_Manager_CS: the saved data is exported to " + exported.where + ".");
    Show_Transfer_Line("Exported: " + exported.where + ".", exported.where + " に書き出しました。");
  } else {
    Log::Error("Option_Manager_CS: the saved data cannot be exported: " + exported.problem + ".");
    Show_Transfer_Line("Export failed: " + exported.problem + ".", "書き出せませんでした（" + exported.problem + "）。");
  }
}

void Option_Manager_CS::Import_Save_Button_Pressed() {
  if (!isOpen) return;
  if (Application::Transfer_Folder().empty()) Show_Transfer_Line("Choose the file to import.", "読み込むファイルを選んでください。");
  const Ref<Option_Manager_CS> self(*this);
  Application::Import_Text(kSave_File_Name, kMax_Saved_Data_Size, [self](const Text_Import& file) {
    if (self) self->Take_Import(file);
    else Log::Info("Option_Manager_CS: '" + file.source + "' came after the options had gone; nothing is imported.");
  });
}

void Option_Manager_CS::Take_Import(const Text_Import& file) {
  if (file.outcome == Text_Import::Outcome::Not_Found) {
    Log::Info("Option_Manager_CS: there is no " + file.source + " to import.");
    Show_Transfer_Line("Not found: " + file.source + ". Put your save there and press Import save again.",
                       file.source + " がありません。そこにセーブを置いて、もう一度「セーブ読み込み」を押してください。");
    return;
  }
  std::string problem = file.problem;
  Saved_Data_Check check;
  if (file.outcome == Text_Import::Outcome::Read) {
    check = Check_Saved_Data(file.text);
    problem = check.problem;
  }
  if (!check.ok) {
    Log::Warning("Option_Manager_CS: '" + file.source + "' is not imported (" + problem + "); nothing is changed.");
    // The file's name is enough on screen, where the reason needs the room.
    const std::string name = file.source.substr(file.source.find_last_of('/') + 1);
    Show_Transfer_Line("Not imported: " + name + " (" + problem + "). Your records are unchanged.",
                       "読み込めません：" + name + "（" + problem + "）。記録は変わっていません。");
    return;
  }
  if (!isOpen) {
    Log::Info("Option_Manager_CS: '" + file.source + "' came after the options were closed; nothing is imported.");
    return;
  }
  const Saved_Data_Summary summary = Summarise_Saved_Data(check.data);
  pendingImport = std::make_shared<Saved_Data_Check>(std::move(check));
  pendingImportSource = file.source;
  if (importMessageText)
    importMessageText->text = General_Settings_CS::Is_Japanese() ? file.source + "：" + summary.japanese
                                                                 : file.source + ": " + summary.english;
  Switch_Sub_Panel(importObject, true, warningSound);
}

void Option_Manager_CS::Switch_Import_Object(bool isOpened) {
  if (!isOpened) pendingImport.reset();
  Switch_Sub_Panel(importObject, isOpened, warningSound);
}

void Option_Manager_CS::Import_Confirm_Button_Pressed() {
  // Only from the question, with the file it asked about.
  if (!isOpen || !importObject || !importObject->Active_Self() || !pendingImport) return;
  Saved_Data_Check check = std::move(*pendingImport);
  Switch_Import_Object(false);
  Data_Load_Manager_CS::Warn_Of_Clamped(check.clamped);
  if (!Replace_Saved_Data(std::move(check.data))) {
    Log::Error("Option_Manager_CS: '" + pendingImportSource +
               "' is not imported: the records cannot be saved on this device, so they stay as they were.");
    Show_Transfer_Line("Not imported: the records cannot be saved on this device. They are unchanged.",
                       "この端末に保存できないため、読み込みませんでした。記録は変わっていません。");
    return;
  }
  Log::Info("Option_Manager_CS: the records are replaced by those of '" + pendingImportSource + "' and saved.");
  Show_Transfer_Line("Imported from " + pendingImportSource + " and saved.",
                     pendingImportSource + " から読み込み、保存しました。");
  Show_Options();
  // A mission goes on with the imported records; the menu is opened again
  // on closing, so everything it shows comes from them.
  reopenSceneOnClose = !Player_Spawner_CS::Instance;
}

void Option_Manager_CS::Play(const Audio_Clip_Ref& clip) {
  if (clip && thisAudioSource) thisAudioSource->Play_One_Shot(clip);
}

// --- Toggle handlers --------------------------------------------------------

void Option_Manager_CS::Rendering(Toggle& toggle) {
  if (!isReady || !toggle.Is_On()) return;  // the step going off says nothing
  const int position = Position_Of(renderingToggles, toggle);
  if (position >= 0) Options().Rendering_Index = position;
  // A scale the run was started with holds until the player picks one here.
  Render_Settings::Release_Forced_Render_Scale();
  Update_Rendering();
  if (position >= 0) Save();
}

void Option_Manager_CS::Sea_Quality(Toggle& toggle) {
  if (!isReady || !toggle.Is_On()) return;
  const int position = Position_Of(seaQualityToggles, toggle);
  if (position >= 0) Options().Sea_Quality_Index = position;
  Update_Sea_Quality();
  if (position >= 0) Save();
}

void Option_Manager_CS::Difficulty_Level(Toggle& toggle) {
  if (!isReady || !toggle.Is_On()) return;
  const int position = Position_Of(difficultyToggles, toggle);
  if (position < 0) return;
  Options().Difficulty_Index = position;
  Save();
}

void Option_Manager_CS::Reticle(Toggle& toggle) {
  if (!isReady) return;
  Options().Enable_Reticle = toggle.Is_On();
  Update_Reticle();
  Save();
}

void Option_Manager_CS::Radar(Toggle& toggle) {
  if (!isReady) return;
  Options().Enable_Radar = toggle.Is_On();
  Update_Radar();
  Save();
}

// The flight control reads these two every frame.
void Option_Manager_CS::Invert_Pitch(Toggle& toggle) {
  if (!isReady) return;
  Options().Invert_Pitch = toggle.Is_On();
  Save();
}

void Option_Manager_CS::Novice_Mode(Toggle& toggle) {
  if (!isReady) return;
  Options().Novice_Mode = toggle.Is_On();
  Save();
}

void Option_Manager_CS::BGM(Toggle& toggle) {
  if (!isReady) return;
  Options().Enable_BGM = toggle.Is_On();
  Update_BGM();
  Save();
}

void Option_Manager_CS::Sound(Toggle& toggle) {
  if (!isReady) return;
  Options().Enable_Sound = toggle.Is_On();
  Update_Sound();
  Save();
}

void Option_Manager_CS::FPS(Toggle& toggle) {
  if (!isReady) return;
  Options().Enable_FPS = toggle.Is_On();
  Update_FPS();
  Save();
}

void Option_Manager_CS::Save() { Data_Save_Manager_CS::Save(); }

// --- Applying ---------------------------------------------------------------

void Option_Manager_CS::Update_Rendering() { Render_Settings::Set_Render_Scale(Render_Scale_Of(Options().Rendering_Index)); }

void Option_Manager_CS::Update_Sea_Quality() {
  const int index = Options().Sea_Quality_Index;
#ifdef SORTIE_SEA_PROP_MARKS
  Sea_Prop_CS::Apply_Sea_Quality(gameObject().scene(), index);
#else
  // Step 0 is the high-quality sea; any other step shows the simple one, so
  // a step the game does not know never leaves the scene without a sea.
  for (Sea_Surface* sea : gameObject().scene().Find_Objects_Of_Type<Sea_Surface>(true))
    sea->gameObject().Set_Active((sea->quality == Sea_Quality::High) == (index == 0));
#endif
}

void Option_Manager_CS::Update_Reticle() {
  if (reticleObject) reticleObject->Set_Active(Options().Enable_Reticle);
}

void Option_Manager_CS::Update_Radar() {
  if (radarObject) radarObject->Set_Active(Options().Enable_Radar);
}

void Option_Manager_CS::Update_Sound() { Mixer().Set_Float("SE", Options().Enable_Sound ? kOn_Decibels : kOff_Decibels); }

void Option_Manager_CS::Update_BGM() { Mixer().Set_Float("BGM", Options().Enable_BGM ? kOn_Decibels : kOff_Decibels); }

// The counter keeps counting; only its text goes.
void Option_Manager_CS::Update_FPS() {
  if (fpsText) fpsText->Set_Enabled(Options().Enable_FPS);
}

Audio_Mixer& Option_Manager_CS::Mixer() { return audioMixer ? *audioMixer : *Audio_Mixer::Main(); }

}  // namespace sortie
