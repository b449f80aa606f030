#pragma once
// Where the sky can show. Seen from above, the sea covers the screen below
// the direction of its far edge, so the sky pass needs only the rows above
// that: a software rasteriser pays for every pixel a draw touches, even
// where the depth test then turns it away.
#include "platform/render/render_frame.h"

namespace sortie {

// The lowest pixel row (0 at the bottom of a target `height` rows high) at
// which the sky may show, when the frame's seas reach `seaRadius` metres
// from the camera (or the far plane, if nearer). 0 without a camera, without
// a sea or with the camera among the waves; `height` when the sea covers
// every row.
int Lowest_Sky_Row(const Render_Frame& frame, int height, float seaRadius);

}  // namespace sortie
