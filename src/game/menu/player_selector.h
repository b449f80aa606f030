#pragma once
// The menu's aircraft panel: pages through the listed aircraft, keeps a record
// for each, and shows the balance, the cost and what would remain. An aircraft
// the balance does not cover cannot be chosen; the cost is charged only when
// the sortie starts.
#include <memory>
#include <vector>

#include "game/core/player_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

class Audio_Source;
class Canvas;
class Font;
class Game_Object;
class Text;

class Menu_Player_Selector_CS : public Behaviour {
 public:
  Ref<Game_Object> playerViewsParentObject;
  std::vector<Ref<Game_Object>> playerViewsObjects;  // one per aircraft, same order
  std::shared_ptr<const Player_Data_Base> playerDataBase;
  Ref<Game_Object> selectButtonObject;
  Ref<Text> nameText;
  Ref<Game_Object> speedStarsParent;
  Ref<Game_Object> turnStarsParent;
  Ref<Game_Object> fireStarsParent;
  Ref<Game_Object> armorStarsParent;
  Ref<Text> currentPointsText;
  Ref<Text> costPointsText;
  Ref<Text> totalPointsText;
  Ref<Text> messageText;  // the "not enough points" line, worded in the scene
  Vec4 enoughColor{1, 1, 1, 1};
  Vec4 shortColor{1, 0.35f, 0.3f, 1};
  Audio_Clip_Ref changeSound;
  Audio_Clip_Ref selectButtonSound;
  Audio_Clip_Ref closeButtonSound;
  std::shared_ptr<const Font> jpnFont;  // null: the built-in Japanese face
  float jpnScale = 0.85f;

  void Open_Player_Selector();
  void Arrow_Button_Pressed(bool isLeft);
  // Returns whether the panel closed: an aircraft the balance does not
  // cover stays, so the scene opens the start dialog only on true.
  bool Select_Button_Pressed();
  void Close_Button_Pressed();

  bool Is_Open() const;

 protected:
  void Start() override;

 private:
  int Count() const;
  void Switch_Player();
  bool Affordable() const;
  void Set_Stars(int count, const Ref<Game_Object>& parent);
  void Set_Active(const Ref<Game_Object>& object, bool active);
  void Play(const Audio_Clip_Ref& clip);

  Ref<Canvas> thisCanvas;
  Ref<Audio_Source> thisAudioSource;
};

}  // namespace sortie
