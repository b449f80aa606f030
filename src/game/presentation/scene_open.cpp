#include "game/presentation/scene_open.h"

#include "game/presentation/fade_control.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/frame_timer.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/toggle.h"

namespace sortie {
void Scene_Open_CS::Open_Scene(bool useFade) {
  if (opening) return;  // a double tap opens once
  const std::string target = Scene_Name.empty() ? Scene_Manager::Active_Scene_Name() : Scene_Name;
  // Checked before anything freezes: behind a finished fade with every button
  // dead, a bad name would leave the player nothing to press.
  if (!Scene_Manager::Has(target)) {
    Log::Error("Scene_Open_CS: 'Scene_Name' \"" + target + "\" on '" + gameObject().name +
               "' is not in the build list; the scene stays open.");
    return;
  }
  opening = true;
  Disable_Controls();

  Time::Set_Time_Scale(0);
  if (pushSound)
    if (auto* source = gameObject().Get_Component<Audio_Source>()) source->Play_One_Shot(pushSound);

  Ref<UI_Fade_Control_CS> fader = UI_Fade_Control_CS::Instance;
  if (!useFade || !fader || !fader->gameObject().Active_In_Hierarchy()) {
    Finish(target);
    return;
  }
  fader->Fade_Out();
  // The wait runs on the fader, which lasts as long as the scene: a panel that
  // hides its button cannot cut the opening short and leave the game frozen.
  fader->Start_Routine(Load_Scene(target, fader));
}

bool Scene_Open_CS::Open_From(Game_Object& button, const std::string& sceneName) {
  Scene_Open_CS* opener = button.Get_Component<Scene_Open_CS>();
  if (!opener) opener = &button.Add_Component<Scene_Open_CS>();
  if (opener->opening) return false;
  opener->Scene_Name = sceneName;
  opener->Open_Scene(true);
  return opener->opening;
}

void Scene_Open_CS::Disable_Controls() {
  Button* own = gameObject().Get_Component<Button>();
  Scene& scene = gameObject().scene();
  for (Button* button : scene.Find_Objects_Of_Type<Button>()) {
    button->Set_Enabled(false);
    if (button == own) continue;  // the pressed button stays drawn
    for (Graphic* graphic : button->gameObject().Get_Components_In_Children<Graphic>()) graphic->Set_Enabled(false);
  }
  for (Toggle* toggle : scene.Find_Objects_Of_Type<Toggle>()) toggle->interactable = false;
}

// Counts the same steps as the fader's fade-out begun in the same frame, so
// the load comes in the frame the picture is fully covered.
Routine Scene_Open_CS::Load_Scene(std::string sceneName, Ref<UI_Fade_Control_CS> fader) {
  double elapsed = 0;
  while (fader && !Frame_Timer::Is_Over(elapsed, fader->Fade_Out_Duration())) {
    co_await Next_Frame{};
    elapsed += UI_Fade_Control_CS::Fade_Step();
  }
  Finish(sceneName);
}

void Scene_Open_CS::Finish(const std::string& sceneName) {
  Time::Set_Time_Scale(1);
  Scene_Manager::Load_Scene(sceneName);
}

}  // namespace sortie
