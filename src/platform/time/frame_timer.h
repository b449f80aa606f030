#pragma once
// A wait counted over frames. Frame times are floats that do not add up to
// round seconds (sixty steps of 1/60 s fall a hair short of 1 s), so the
// time is summed in double and a wait counts as over once it is within a
// microsecond of its length: a one-second wait at 1/60 s a frame is exactly
// 60 frames, at 1/64 s exactly 64. Routines wait by the same rule, so a
// cool-down timed in an Update and one timed in a routine agree frame for
// frame.
namespace sortie {

class Frame_Timer {
 public:
  static constexpr double kTolerance = 1e-6;  // seconds

  // The rule itself, for code that keeps its own sum.
  static constexpr bool Is_Over(double elapsed, double length) { return elapsed >= length - kTolerance; }

  void Restart() { elapsed = 0; }
  void Add(double seconds) { elapsed += seconds; }
  // The length is asked for at each check: a setting changed mid-wait
  // takes effect at once.
  bool Is_Over(double length) const { return Is_Over(elapsed, length); }
  double Elapsed() const { return elapsed; }

 private:
  double elapsed = 0;
};

}  // namespace sortie
