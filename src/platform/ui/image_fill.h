#pragma once
// The part of an image that a fill amount leaves visible, as convex regions
// in screen pixels for the mesh builder to cut to.
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_mesh_builder.h"

namespace sortie {

// Empty when the image shows whole (no fill method, or an amount of 1 or more).
std::vector<Clip_Region> Fill_Regions(const Image& image, const Graphic_Placement& placement);

}  // namespace sortie
