#pragma once
// Gun rounds: a slim spindle along +z, drawn glowing (tracers).
#include "platform/render/mesh.h"

namespace sortie::content {

const Mesh_Handle& Tracer_Mesh();

}  // namespace sortie::content
