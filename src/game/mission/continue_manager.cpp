/*
 * Runs the choice between continuing and giving up as a small state machine. Open_Continue_Canvas
 * hides the HUD and starts Open_Window, which waits, fills the window in and moves to Continue;
 * the two give-up steps go through Warning, and a final choice enters Closing. Each button handler
 * acts only in its own state, which is what makes repeated presses harmless. Close_Window then
 * restores the HUD and passes the decision to the score manager.
 */
#include "game/mission/continue_manager.h"

#include "game/core/general_settings.h"
#include "game/mission/score_manager.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace sortie {

void Continue_Manager_CS::Awake() { Instance = this; }

void Continue_Manager_CS::Start() {
  thisCanvas = gameObject().Get_Component<Canvas>();
  thisAudioSource = gameObject().Get_Component<Audio_Source>();
  if (continueObject) continueObjectAnimation = continueObject->Get_Component<Animation>();
  if (warningObject) warningObjectAnimation = warningObject->Get_Component<Animation>();
  // If the window was asked for before this Start ran, the state has already left Hidden and the
  // canvas is left to Open_Window.
  if (state == State::Hidden) Show_Canvas(false);
}

const char* Continue_Manager_CS::State_Name() const {
  switch (state) {
    case State::Continue: return "continue";
    case State::Warning: return "warning";
    case State::Closing: return "closing";
    case State::Hidden:
    // During the opening delay the window is not up yet, so it still reports as hidden.
    case State::Opening: break;
  }
  return "hidden";
}

void Continue_Manager_CS::Open_Continue_Canvas(const Score_Data& scoreData) {
  (void)scoreData;
  if (state != State::Hidden) return;  // already open or on its way
  // Set before the delay begins, so a second request during the wait is turned away by the test
  // above.
  state = State::Opening;
  for (const Ref<Canvas>& canvas : disabledCanvases)
    if (canvas) canvas->Set_Enabled(false);
  Start_Routine(Open_Window());
}

Routine Continue_Manager_CS::Open_Window() {
  co_await Wait_Seconds{openDelay};
  Show_Canvas(true);
  if (causeText) {
    const Score_Manager_CS* score = Score_Manager_CS::Instance.Get();
    // Read after the delay, from the score manager as it is then; without one the cause is None.
    const Loss_Cause cause = score ? score->Last_Loss_Cause() : Loss_Cause::None;
    causeText->text = Loss_Cause_Text(cause, General_Settings_CS::Is_Japanese());
  }
  if (continueObject) continueObject->Set_Active(true);
  if (warningObject) warningObject->Set_Active(false);
  Play_Clip(continueObjectAnimation.Get(), windowOpenAnimClip);
  Play(windowOpenSound);
  if (continueButton) continueButton->Set_Active(true);
  if (giveUpButton) giveUpButton->Set_Active(true);
  Set_Buttons_Interactable(true);
  // Set last: the button handlers ignore presses until the window is complete.
  state = State::Continue;
}

void Continue_Manager_CS::Respawn_Button_Pressed() {
  if (state != State::Continue) return;
  state = State::Closing;
  // Covers the buttons of both windows. Only Open_Window makes them pressable again.
  Set_Buttons_Interactable(false);
  Play(respawnSound);
  Start_Routine(Close_Window(continueObject, true));
}

void Continue_Manager_CS::Give_Up_1st_Button_Pressed() {
  if (state != State::Continue) return;
  // Only swaps the two windows; nothing is decided yet, and Close_Button_Pressed can go back to
  // Continue.
  state = State::Warning;
  if (continueObject) continueObject->Set_Active(false);
  if (warningObject) warningObject->Set_Active(true);
  Play(warningSound);
}

void Continue_Manager_CS::Close_Button_Pressed() {
  if (state != State::Warning) return;
  state = State::Continue;
  if (continueObject) continueObject->Set_Active(true);
  if (warningObject) warningObject->Set_Active(false);
  Play(closeSound);
}

void Continue_Manager_CS::Give_Up_2nd_Button_Pressed() {
  if (state != State::Warning) return;
  state = State::Closing;
  Set_Buttons_Interactable(false);
  Play(giveUpSound);
  Start_Routine(Close_Window(warningObject, false));
}

// The score manager hears of the choice only once the window has gone, so the
// new aircraft arrives half a second after it.
Routine Continue_Manager_CS::Close_Window(Ref<Game_Object> window, bool continuing) {
  Animation* animation = window ? window->Get_Component<Animation>() : nullptr;
  // With no animation or no clip this is false and the window closes without a wait.
  if (Play_Clip(animation, windowCloseAnimClip)) {
    const Ref<Animation> playing(animation);
    while (playing && playing->Is_Playing()) co_await Next_Frame{};
  }
  Show_Canvas(false);
  for (const Ref<Canvas>& canvas : disabledCanvases)
    if (canvas) canvas->Set_Enabled(true);
  // Back to Hidden before the score manager is told, so a later loss can open the window again.
  state = State::Hidden;
  if (Score_Manager_CS* score = Score_Manager_CS::Instance.Get()) {
    if (continuing) {
      score->Respawn();
    } else {
      score->Give_Up();
    }
  }
}

void Continue_Manager_CS::Show_Canvas(bool shown) {
  // Looked up on demand because the canvas may be needed before Start has stored it.
  if (!thisCanvas) thisCanvas = gameObject().Get_Component<Canvas>();
  if (thisCanvas) thisCanvas->Set_Enabled(shown);
}

void Continue_Manager_CS::Set_Buttons_Interactable(bool interactable) {
  for (Button* button : gameObject().Get_Components_In_Children<Button>(true)) button->interactable = interactable;
}

void Continue_Manager_CS::Play(const Audio_Clip_Ref& clip) {
  if (!thisAudioSource) thisAudioSource = gameObject().Get_Component<Audio_Source>();
  if (thisAudioSource && clip) thisAudioSource->Play_One_Shot(clip);
}

bool Continue_Manager_CS::Play_Clip(Animation* animation, const Clip_Ref& clip) {
  if (!animation || !clip) return false;
  animation->clip = clip;
  return animation->Play();
}

}  // namespace sortie
