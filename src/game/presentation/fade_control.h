#pragma once
// A scene's full-screen cover: each scene comes out from under it and goes
// back under it to leave, and the listener volume tracks how covered the
// picture is, so the sound comes and goes with it. Fades run on real time (they go on while the game is
// paused) and take their time at any frame rate; only the time the player
// never saw move is left out: the frame a fade begins in, and after a load a
// stall on the next one (the scene's first picture being drawn), so a slow
// load does not swallow the fade-in.
#include "game/core/instance_slot.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/routine/routine.h"

namespace sortie {

class Canvas;
class Image;

class UI_Fade_Control_CS : public Behaviour {
 public:
  // Seconds of real time for a full fade, in or out. Read by the scene opener too.
  float Fade_Time = 1;

  // A frame longer than this right after a load is the load's, not the fade's.
  static constexpr double kStall = 1.0 / 3.0;

  // The fader of the current scene; empty once its scene is gone.
  static inline Instance_Slot<UI_Fade_Control_CS> Instance;

  // Each starts from the alpha shown now and stops the other: a fade-out
  // asked for during the fade-in carries on from where the picture is.
  void Fade_In();
  void Fade_Out();

  // The image's alpha as the fade last set it: 1 covers the scene.
  float Alpha() const { return alpha; }
  bool Is_Fading() const { return fading.Is_Running(); }
  // Real seconds the last fade-out takes from its start, Fade_Time read now:
  // less than Fade_Time when it began part-way through a fade-in.
  double Fade_Out_Duration() const;
  // What a frame after the fade's first adds to it: its real time.
  static double Fade_Step();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Find_Parts();
  void Begin(bool out, bool opensScene = false);
  Routine Fade(bool out, float from, bool opensScene);
  void Show(float shownAlpha);

  Ref<Image> image;
  Ref<Canvas> canvas;
  bool partsFound = false;
  float alpha = 1;
  float fadeOutFrom = 0;
  Routine_Handle fading;
};

}  // namespace sortie
