#pragma once
// Marks round the middle of the screen that point to where the shells that
// hit the aircraft came from, and fade out. Each mark keeps the direction in
// the world, so it swings round as the player turns toward the gun.
#include <vector>

#include "game/core/instance_slot.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

class Image;

class UI_Hit_Direction_CS : public Behaviour {
 public:
  // The marks, each pointing up at rest, children of this object's rectangle
  // with their anchors at its centre. More marks show more attackers at once.
  std::vector<Ref<Image>> cueImages;
  // The ellipse the marks sit on, as a share of this object's width and
  // height from its centre; never wider than leaves `sideClearance` canvas
  // units at each side, where the stick and the buttons are on a narrow
  // screen.
  Vec2 radius{0.26f, 0.355f};
  float sideClearance = 300;
  float fadeTime = 1.5f;    // scaled seconds a mark takes to fade out
  float mergeAngle = 25;    // a hit this close (degrees) to a shown mark renews it
  float peakAlpha = 0.9f;

  // The indicator of the current scene; empty once its scene is gone.
  static inline Instance_Slot<UI_Hit_Direction_CS> Instance;

  // A shell struck moving with `shellVelocity` (world): mark where it came
  // from. A shell without a speed tells nothing and is ignored.
  void Show_Hit(Vec3 shellVelocity);

  // Where on screen a source in world direction `from` lies for a view
  // turned by `view`: degrees clockwise from the top (0 up, 90 right, 180
  // down). Straight ahead counts as up, straight behind as down.
  static float Screen_Angle(const Quat& view, Vec3 from);

  // The marks being shown: their angle now and their strength (1 fresh).
  struct Shown_Cue {
    float angle;
    float strength;
  };
  std::vector<Shown_Cue> Shown_Cues() const;

 protected:
  void Awake() override;
  void Start() override;
  void Late_Update() override;

 private:
  struct Cue {
    Vec3 from{0};      // unit world direction toward the source
    double age = 0;
    bool live = false;
    float angle = 0;   // as last placed
  };
  Quat View() const;
  void Place(size_t index);
  std::vector<Cue> cues;
};

}  // namespace sortie
