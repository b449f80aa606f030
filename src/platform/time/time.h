#pragma once
// Game time. The frame loop advances it once a frame; inside Fixed_Update and
// the physics step Delta_Time reads the fixed step.
#include <cstdint>

namespace sortie {

class Time {
 public:
  static constexpr float kFixed_Delta_Time = 0.02f;
  static constexpr float kMaximum_Delta_Time = 1.0f / 3.0f;

  static float Delta_Time();            // scaled frame time (fixed step inside fixed steps)
  static float Unscaled_Delta_Time();
  static float Fixed_Delta_Time() { return kFixed_Delta_Time; }
  static float Time_Scale();
  static void Set_Time_Scale(float scale);  // negative values read as 0
  static int64_t Frame_Count();         // frames begun since start; 1 in the first frame
  static double Scaled_Time();          // scaled seconds since start
  static double Unscaled_Time();        // unscaled seconds since start
  static double Realtime_Since_Startup();
  static bool In_Fixed_Step();

  // Driven by the frame loop.
  static void Begin_Frame(double unscaledSeconds);
  // Fixed steps owed for this frame; each call takes one from the accumulator.
  static bool Take_Fixed_Step();
  static void Set_In_Fixed_Step(bool inStep);
  static void Reset();
};

}  // namespace sortie
