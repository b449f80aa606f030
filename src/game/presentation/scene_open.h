#pragma once
// Opens a scene by name from a button: the game freezes, every other button
// goes, the push sound plays, picture and sound fade out, and the scene
// loader takes over. A name the build list does not know is refused at once
// with an error line, and the scene stays as it was.
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/routine/routine.h"

namespace sortie {

class Game_Object;
class UI_Fade_Control_CS;

class Scene_Open_CS : public Behaviour {
 public:
  // The scene to open; empty reopens the scene that is active.
  std::string Scene_Name;
  Audio_Clip_Ref pushSound;  // optional

  // Bound to the button's click. Acts once: the opening cannot be taken back.
  void Open_Scene(bool useFade);

  bool Is_Opening() const { return opening; }

  // Opens `sceneName` from a button made in code (menus, the result, the
  // options): the button's object gets its opener on first use. False when
  // the name is unknown or an opening is already under way.
  static bool Open_From(Game_Object& button, const std::string& sceneName);

 private:
  void Disable_Controls();
  static Routine Load_Scene(std::string sceneName, Ref<UI_Fade_Control_CS> fader);
  static void Finish(const std::string& sceneName);

  bool opening = false;
};

}  // namespace sortie
