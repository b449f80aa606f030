/*
 * Copies the live particles into the frame's two billboard lists, picked by blend mode, then sorts
 * the alpha list. frame.cameraPosition must be set beforehand, since depth is measured from it.
 */
#include "platform/render/particle_billboards.h"

#include <algorithm>
#include <cmath>

#include "platform/particles/particle_system.h"

namespace sortie {

void Collect_Particle_Billboards(Render_Frame& frame, Vec3 cameraForward) {
  for (const Particle_System* system : Particle_System::All()) {
    const size_t count = system->Count();
    if (count == 0) continue;
    const auto positions = system->Positions();
    const auto velocities = system->Velocities();
    const auto sizes = system->Sizes();
    const auto colours = system->Colors();
    const auto rotations = system->Rotations();
    const Particle_Render_Settings& r = system->render;
    auto& out = r.blend == Particle_Blend::Additive ? frame.additiveBillboards : frame.alphaBillboards;
    const bool stretched = r.mode == Particle_Render_Mode::Stretched;
    for (size_t i = 0; i < count; ++i) {
      Billboard b;
      b.position = positions[i];
      b.size = sizes[i];
      b.colour = colours[i];
      b.rotation = rotations[i];
      if (stretched) {
        const float speed = glm::length(velocities[i]);
        // A streak points along the velocity and grows with speed: size 0.5, lengthScale 1,
        // velocityScale 0.1 and speed 20 give 0.5 * (1 + 2) = 1.5. A particle almost at rest stays
        // a square.
        if (speed > 1e-4f) b.stretch = velocities[i] / speed * (sizes[i] * (r.lengthScale + speed * r.velocityScale));
      }
      out.push_back(b);
    }
  }
  // Blended smoke must be laid down from the back; added light needs no order.
  auto depth = [&](const Billboard& b) { return glm::dot(b.position - frame.cameraPosition, cameraForward); };
  // Sorting after the loop lets particles of different systems interleave by depth.
  std::sort(frame.alphaBillboards.begin(), frame.alphaBillboards.end(),
            [&](const Billboard& a, const Billboard& b) { return depth(a) > depth(b); });
}

}  // namespace sortie
