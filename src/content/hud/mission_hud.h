#pragma once
// The head-up display of a mission, laid out for a phone held in landscape
// (the canvas keeps 720 units of height on every screen): the stick bottom
// left, fire, boost, zoom and view bottom right, the boost, barrel and
// hit-point gauges top left, the frame counter and the radar top right with
// the objective and the enemies left under it, the countdown top middle,
// the hit marks on a ring round the reticle, the lock marker and the
// cockpit-view light on the view button. Every control also
// works with a mouse, and with the keys and gamepad buttons bound to it.
#include "platform/scene/scene.h"

namespace sortie {
class Animation;
class Image;
class On_Screen_Joystick;
class Text;
}  // namespace sortie

namespace sortie::content {

struct Mission_HUD {
  Game_Object* canvas = nullptr;
  On_Screen_Joystick* joystick = nullptr;  // for the scene controller
  Image* viewIndicator = nullptr;          // for the camera rig
  // For the score manager: the countdown and the two-line kill message on
  // its plate with its pop-up.
  Text* timeText = nullptr;
  Text* messageText = nullptr;
  Text* messageDistText = nullptr;
  Image* messageImage = nullptr;
  Animation* messageAnimation = nullptr;
};

Mission_HUD Build_Mission_HUD(Scene& scene);

}  // namespace sortie::content
