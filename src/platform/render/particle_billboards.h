#pragma once
// The live particles of every particle system, as billboards for the frame.
#include "platform/render/render_frame.h"

namespace sortie {

// Appends a billboard per live particle of every enabled system: additive
// ones in any order, alpha-blended ones sorted far to near along the view.
void Collect_Particle_Billboards(Render_Frame& frame, Vec3 cameraForward);

}  // namespace sortie
