#pragma once
// Tells the player on screen that a save did not reach the device (a full
// disk, the save held by another copy of the game, a damaged file): a log
// line alone is never seen. The notice stays for a few seconds of real time,
// so it also shows while the game is paused, when the options window saves.
#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

class Game_Object;
class Text;

class UI_Save_Notice_CS : public Behaviour {
 public:
  Ref<Game_Object> noticeObject;  // shown while the notice is up; hidden at start
  Ref<Text> noticeText;           // given the wording in the game's language
  std::string englishText = "Could not save";
  std::string japaneseText = "セーブできませんでした";
  float showSeconds = 3.0f;  // real time

  bool Is_Shown() const { return shownFor >= 0; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show();
  void Hide();

  int64_t seenFailures = 0;
  double shownFor = -1;  // seconds since shown; -1 while hidden
};

}  // namespace sortie
