#pragma once
// The timing of emission: the play clock of the system's cycles, the rate
// carried between updates and the bursts due. It says when within an update
// each new particle is born, so a stream from a moving gun stays evenly spaced
// instead of clumping at the frame boundaries.
#include <vector>

#include "platform/particles/particle_settings.h"

namespace sortie {

class Particle_Emitter {
 public:
  void Restart();
  // Advances the clock by dt and appends, per particle due, the moment of its
  // birth as a fraction of dt (0 = the start of the update, 1 = its end).
  void Advance(const Particle_Main_Settings& main, const Particle_Emission_Settings& emission, float dt,
               std::vector<float>& birthFractions);
  // A non-looping system stops emitting once it has played its duration.
  bool Has_Finished() const { return finished; }
  double Cycle_Time() const { return cycleTime; }

  // A duration this short is taken instead of 0 or less, so a looping
  // system cannot spin through endless empty cycles.
  static constexpr float kShortest_Duration = 0.01f;

 private:
  double cycleTime = 0;
  double rateCarry = 0;  // fraction of the next particle accumulated
  bool finished = false;
};

}  // namespace sortie
