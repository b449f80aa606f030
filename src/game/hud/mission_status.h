#pragma once
// The two lines under the radar: what the mission asks for, and how far the
// player has got: the enemies still to destroy (those the spawners will
// still send included), or the points against a countdown's target.
#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

class Text;

class UI_Mission_Status_CS : public Behaviour {
 public:
  Ref<Text> objectiveText;
  Ref<Text> countText;

  // The objective and progress lines for a mission, in the game's language
  // (pure, for the HUD and its tests). A countdown without a target asks to
  // hold out; one with a target asks for its points.
  static std::string Objective(bool countdown, int targetScore, bool japanese);
  static std::string Progress(bool countdown, int targetScore, long long killPoints, int enemiesLeft,
                              bool japanese);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Refresh();
  bool japanese = false;
  bool shownOnce = false;
  long long shownPoints = 0;
  int shownEnemies = 0;
};

}  // namespace sortie
