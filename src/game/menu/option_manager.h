#pragma once
// The options window of every scene, the menu and the missions alike. Every
// toggle writes its option into General_Settings_CS at once, applies it and
// saves; at the scene's start the window applies the options in force, so
// render scale, sea, reticle, radar, volumes and the frame counter always
// match them. Opening it pauses a mission and hides the scene's other
// canvases; closing it gives each back the state it had.
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

class Audio_Mixer;
class Audio_Source;
class Canvas;
class Game_Object;
class Text;
class Toggle;
struct Saved_Data_Check;
struct Text_Import;

class Option_Manager_CS : public Behaviour {
 public:
  Ref<Game_Object> optionObject;   // the panel with the toggles
  Ref<Game_Object> warningObject;  // optional sub-panel
  Ref<Game_Object> licenseObject;  // optional sub-panel (information)
  // Step i is the i-th toggle on the parent and its active children.
  Ref<Game_Object> renderingTogglesParent;
  Ref<Game_Object> seaQualityTogglesParent;
  // Optional: Easy, Normal and Hard in that order, the same way. The level
  // is read where it acts, so picking one here is all there is to it.
  Ref<Game_Object> difficultyTogglesParent;
  Ref<Toggle> reticleToggle, radarToggle, invertPitchToggle, noviceModeToggle, bgmToggle, soundToggle, fpsToggle;
  Ref<Game_Object> reticleObject;  // optional: missions only
  Ref<Game_Object> radarObject;    // optional: missions only
  // The mixer with "BGM" and "SE"; the game's own one when left empty.
  std::shared_ptr<Audio_Mixer> audioMixer;
  Ref<Text> fpsText;  // optional: a scene may have no frame counter
  // Optional: the back-to-menu control, shown only where a player spawner
  // is (its sortie's price is refunded on the way out).
  Ref<Game_Object> backToMenuObject;
  // Optional: the Quit button and the sub-panel that asks before the game
  // ends. The button is shown only where the game can end itself (not on
  // the page, see Application::Can_Quit).
  Ref<Game_Object> quitButtonObject;
  Ref<Game_Object> quitObject;
  Audio_Clip_Ref openSound, closeSound, warningSound, licenseSound;
  // Optional: the saved records to and from a file. The question asked
  // before an import replaces the records, the line in it that says what the
  // file holds, and the line on the option panel that says how the last
  // export or import went.
  Ref<Game_Object> importObject;
  Ref<Text> importMessageText;
  Ref<Text> saveTransferText;

  // Render scale of a rendering step; any step outside the table is full size.
  static float Render_Scale_Of(int renderingIndex);

  // Window operations, bound to the scene's buttons.
  void Switch_Option_Canvas(bool isOpened);
  void Switch_Warning_Object(bool isOpened);
  void Switch_License_Object(bool isOpened);
  // Gives the sortie's cost back while it can still be given (the scene
  // change itself is the button's, see the options window content).
  void Back_To_Menu_Button_Pressed();
  // The Quit button asks first (the sub-panel); its confirming button ends
  // the game, which saves as any quit does.
  void Switch_Quit_Object(bool isOpened);
  void Quit_Button_Pressed();
  // Export writes the records out at once. Import asks the platform for the
  // file; a file the saved-data reader refuses changes nothing and says why,
  // a good one is shown in the question, and its confirming button replaces
  // the records and saves them.
  void Export_Save_Button_Pressed();
  void Import_Save_Button_Pressed();
  void Switch_Import_Object(bool isOpened);
  void Import_Confirm_Button_Pressed();

  // Toggle handlers, called with the toggle whose value changed.
  void Rendering(Toggle& toggle);
  void Sea_Quality(Toggle& toggle);
  void Difficulty_Level(Toggle& toggle);
  void Reticle(Toggle& toggle);
  void Radar(Toggle& toggle);
  void Invert_Pitch(Toggle& toggle);
  void Novice_Mode(Toggle& toggle);
  void BGM(Toggle& toggle);
  void Sound(Toggle& toggle);
  void FPS(Toggle& toggle);

  // Each applies its part of the options in force.
  void Update_Rendering();
  void Update_Sea_Quality();
  void Update_Reticle();
  void Update_Radar();
  void Update_Sound();
  void Update_BGM();
  void Update_FPS();

  bool Is_Ready() const { return isReady; }
  bool Is_Open() const { return isOpen; }
  const std::vector<Ref<Toggle>>& Rendering_Toggles() const { return renderingToggles; }
  const std::vector<Ref<Toggle>>& Sea_Quality_Toggles() const { return seaQualityToggles; }
  const std::vector<Ref<Toggle>>& Difficulty_Toggles() const { return difficultyToggles; }

 protected:
  void Start() override;

 private:
  void Show_Quit_Button();
  void Show_Options();
  void Take_Import(const Text_Import& file);
  void Show_Transfer_Line(const std::string& english, const std::string& japanese);
  void Hide_Other_Canvases();
  void Restore_Other_Canvases();
  void Switch_Sub_Panel(const Ref<Game_Object>& panel, bool isOpened, const Audio_Clip_Ref& openClip);
  void Play(const Audio_Clip_Ref& clip);
  Audio_Mixer& Mixer();
  static void Save();

  bool isReady = false;
  bool isOpen = false;
  Ref<Canvas> thisCanvas;
  Ref<Audio_Source> thisAudioSource;
  std::vector<Ref<Toggle>> renderingToggles;
  std::vector<Ref<Toggle>> seaQualityToggles;
  std::vector<Ref<Toggle>> difficultyToggles;
  // Every other canvas that was on an active object at the last opening, with
  // the enabled state it had then.
  std::vector<std::pair<Ref<Canvas>, bool>> otherCanvasDic;
  // The checked document waiting for the player's answer, and where it came from.
  std::shared_ptr<Saved_Data_Check> pendingImport;
  std::string pendingImportSource;
  // The menu shows the records it was opened with: after an import it is
  // opened again when the window closes.
  bool reopenSceneOnClose = false;
};

}  // namespace sortie
