#pragma once
// The window after a lost aircraft: Continue puts a fresh aircraft into the
// same sortie; Give Up is confirmed on a second window before the sortie
// ends in failure. One decision per opening:
// a second press of a button (a double tap, a press while the window closes)
// does nothing.
#include <vector>

#include "game/core/instance_slot.h"
#include "platform/animation/animation_clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/routine/routine.h"

namespace sortie {

struct Score_Data;
class Animation;
class Audio_Source;
class Canvas;
class Game_Object;
class Text;

class Continue_Manager_CS : public Behaviour {
 public:
  Ref<Game_Object> continueObject;  // the continue window, with its own Animation
  Ref<Game_Object> warningObject;   // the give-up warning window, likewise
  std::vector<Ref<Canvas>> disabledCanvases;  // the HUD, hidden while the window is up
  Ref<Game_Object> continueButton;
  Ref<Game_Object> giveUpButton;
  // Names why the aircraft was lost, set as the window opens; optional.
  Ref<Text> causeText;
  Audio_Clip_Ref windowOpenSound;
  Audio_Clip_Ref respawnSound;
  Audio_Clip_Ref giveUpSound;
  Audio_Clip_Ref warningSound;
  Audio_Clip_Ref closeSound;
  Clip_Ref windowOpenAnimClip;
  Clip_Ref windowCloseAnimClip;
  double openDelay = 1;  // seconds of game time between the loss and the window

  enum class State { Hidden, Opening, Continue, Warning, Closing };

  // The window of the current scene; empty once its scene is gone.
  static inline Instance_Slot<Continue_Manager_CS> Instance;

  // Hides the HUD at once and shows the window `openDelay` seconds later.
  // The statistics are passed along but not read.
  void Open_Continue_Canvas(const Score_Data& scoreData);
  void Respawn_Button_Pressed();
  void Give_Up_1st_Button_Pressed();
  void Close_Button_Pressed();
  void Give_Up_2nd_Button_Pressed();

  State Current_State() const { return state; }
  // "hidden", "continue", "warning" or "closing" (the runner's trace).
  const char* State_Name() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Routine Open_Window();
  Routine Close_Window(Ref<Game_Object> window, bool continuing);
  void Show_Canvas(bool shown);
  void Set_Buttons_Interactable(bool interactable);
  void Play(const Audio_Clip_Ref& clip);
  static bool Play_Clip(Animation* animation, const Clip_Ref& clip);

  Ref<Canvas> thisCanvas;
  Ref<Audio_Source> thisAudioSource;
  Ref<Animation> continueObjectAnimation;
  Ref<Animation> warningObjectAnimation;
  State state = State::Hidden;
};

}  // namespace sortie
