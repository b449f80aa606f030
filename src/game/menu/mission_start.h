#pragma once
// The last menu panel before a sortie: names the chosen mission and aircraft
// and offers Play, which opens the mission, and Close.
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

class Audio_Source;
class Canvas;
class Font;
class Game_Object;
class Text;

class Menu_Mission_Start_CS : public Behaviour {
 public:
  Ref<Game_Object> playButtonObject;  // carries what opens the mission
  Ref<Text> sceneNameText;
  Ref<Text> playerNameText;
  Audio_Clip_Ref closeButtonSound;
  std::shared_ptr<const Font> jpnFont;  // null: the built-in Japanese face
  float jpnScale = 0.85f;

  void Open_Mission_Start();
  // Opens the mission named in Selected_Scene_Name now; refuses (with a log
  // line) a mission that is locked or has no record, and a second press.
  void Play_Button_Pushed();
  void Close_Button_Pressed();

  bool Is_Open() const;
  bool Is_Opening() const { return isOpening; }

 protected:
  void Start() override;

 private:
  Ref<Canvas> thisCanvas;
  Ref<Audio_Source> thisAudioSource;
  bool isOpening = false;
};

}  // namespace sortie
