#pragma once
// The menu's first panel: pages through the missions, keeps a record for each,
// unlocks a mission once its trigger mission is cleared (and shows it off),
// and leads on to the aircraft selector (Select) or the scoreboard (Score).
// A locked mission can be looked at but neither started nor scored.
#include <memory>
#include <string>
#include <vector>

#include "game/core/scene_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/routine/routine.h"

namespace sortie {

class Audio_Source;
class Canvas;
class Font;
class Game_Object;
class Image;
class Text;

class Menu_Scene_Selector_CS : public Behaviour {
 public:
  std::vector<Scene_Data> sceneDataBase;  // menu order: the meaning of Selected_Scene_Index
  Ref<Game_Object> sceneViewsParentObject;
  std::vector<Ref<Game_Object>> sceneViewObjects;  // one per mission, same order
  Ref<Game_Object> selectButtonObject;
  std::vector<Ref<Game_Object>> arrowButtonObjects;
  Ref<Game_Object> scoreButtonObject;
  Ref<Game_Object> scrollMessageObject;  // the "Unlocked" banner, a text among its children
  Ref<Image> backgroundImage;
  Ref<Text> titleText;
  Ref<Text> descriptionText;
  Ref<Game_Object> starsParent;  // one star image per child
  Ref<Image> lockedImage;
  Ref<Text> messageText;
  Vec4 noClearedColor{0.10f, 0.14f, 0.22f, 0.88f};
  Vec4 clearedColor{0.10f, 0.24f, 0.16f, 0.88f};
  Vec4 completedColor{0.30f, 0.24f, 0.06f, 0.88f};
  Audio_Clip_Ref changeSound;
  Audio_Clip_Ref unlockedSound;
  Audio_Clip_Ref selectButtonSound;
  Audio_Clip_Ref scoreButtonSound;
  std::shared_ptr<const Font> jpnFont;  // null: the built-in Japanese face
  float jpnScale = 0.85f;

  void Open_Scene_Selector();
  void Arrow_Button_Pressed(bool isLeft);
  // Both return whether the panel closed: nothing happens for a locked
  // mission, so the scene opens the next panel only on true.
  bool Select_Button_Pressed();
  bool Score_Button_Pressed();

  bool Is_Open() const;
  bool Is_Waiting() const { return isWaiting; }
  // The missions need a list; without one the panel stays closed.
  bool Has_Missions() const { return !sceneDataBase.empty(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Unlock_Missions();
  void Switch_Scene();
  void Refresh_Buttons();
  void Set_Active(const Ref<Game_Object>& object, bool active);
  void Set_Arrows_Active(bool active);
  void Play(const Audio_Clip_Ref& clip);
  bool Selected_Is_Locked() const;
  Routine Unlocked_Effect();

  Ref<Canvas> thisCanvas;
  Ref<Audio_Source> thisAudioSource;
  bool unlockedFlag = false;
  bool isWaiting = false;
  bool unlockToSave = false;  // kept in the first Update, once every panel has started
};

}  // namespace sortie
