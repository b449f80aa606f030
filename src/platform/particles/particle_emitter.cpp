#include "platform/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>

namespace sortie {

void Particle_Emitter::Restart() {
  cycleTime = 0;
  rateCarry = 0;
  finished = false;
}

void Particle_Emitter::Advance(const Particle_Main_Settings& main, const Particle_Emission_Settings& emission,
                               float dt, std::vector<float>& birthFractions) {
  if (finished || dt <= 0) return;
  const double duration = std::max(main.duration, kShortest_Duration);
  const double rate = std::max(0.0f, emission.rateOverTime);
  if (!emission.enabled) rateCarry = 0;  // switched back on, it starts a fresh interval
  double offset = 0;  // seconds of this update already walked
  double left = dt;
  while (left > 0) {
    const double span = std::min(left, duration - cycleTime);
    if (emission.enabled) {
      // Bursts at moments in [cycleTime, cycleTime + span) of the cycle.
      for (const Particle_Burst& b : emission.bursts) {
        if (b.time < cycleTime || b.time >= cycleTime + span) continue;
        const float at = float((offset + b.time - cycleTime) / dt);
        for (int i = 0; i < b.count; ++i) birthFractions.push_back(at);
      }
      if (rate > 0) {
        const double carried = rateCarry + rate * span;
        // A hair of slack, so steps that add up to a whole particle are not a
        // rounding error short of it.
        const int due = int(std::floor(carried + 1e-9));
        for (int k = 1; k <= due; ++k) {
          const double moment = offset + (k - rateCarry) / rate;
          birthFractions.push_back(float(std::clamp(moment / dt, 0.0, 1.0)));
        }
        rateCarry = std::max(0.0, carried - due);
      }
    }
    offset += span;
    left -= span;
    cycleTime += span;
    if (cycleTime >= duration - 1e-9) {
      if (!main.looping) {
        finished = true;
        return;
      }
      cycleTime = 0;
    }
  }
}

}  // namespace sortie
