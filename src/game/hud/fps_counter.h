#pragma once
// The frame counter: frames over real time, shown about twice a second. It
// runs on real time, so it keeps counting while the game is paused.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

class Text;

class UI_FPS_Counter_CS : public Behaviour {
 public:
  Ref<Text> thisText;

  // The whole rate as it is read aloud: "4 fps", "60 fps", "150 fps" (a
  // padded "04 fps" read as a misprint).
  static constexpr const char* textFormat = "%d fps";

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  int ignoredFrames = 0;
  double previousTime = 0;  // real time at which the current window began
  double deltaTime = 0;
};

}  // namespace sortie
