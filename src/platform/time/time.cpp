#include "platform/time/time.h"

#include <algorithm>

namespace sortie {
namespace {
struct Time_State {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  int64_t frameCount = 0;
  double scaledTime = 0;
  double unscaledTime = 0;
  double fixedAccumulator = 0;
  bool inFixedStep = false;
};
Time_State& S() {
  static Time_State state;
  return state;
}
}  // namespace

float Time::Delta_Time() { return S().inFixedStep ? kFixed_Delta_Time : S().deltaTime; }
float Time::Unscaled_Delta_Time() { return S().unscaledDeltaTime; }
float Time::Time_Scale() { return S().timeScale; }
void Time::Set_Time_Scale(float scale) { S().timeScale = scale > 0.0f ? scale : 0.0f; }
int64_t Time::Frame_Count() { return S().frameCount; }
double Time::Scaled_Time() { return S().scaledTime; }
double Time::Unscaled_Time() { return S().unscaledTime; }
double Time::Realtime_Since_Startup() { return S().unscaledTime; }
bool Time::In_Fixed_Step() { return S().inFixedStep; }

void Time::Begin_Frame(double unscaledSeconds) {
  Time_State& s = S();
  const double unscaled = std::max(0.0, unscaledSeconds);
  s.unscaledDeltaTime = static_cast<float>(unscaled);
  // A long stall (a breakpoint, a dragged window) must not fire a burst of
  // fixed steps: the scaled frame is capped.
  s.deltaTime = static_cast<float>(std::min(unscaled * s.timeScale, double(kMaximum_Delta_Time)));
  ++s.frameCount;
  s.unscaledTime += unscaled;
  s.scaledTime += s.deltaTime;
  s.fixedAccumulator += s.deltaTime;
}

bool Time::Take_Fixed_Step() {
  Time_State& s = S();
  // A hair of tolerance so that 0.02 s a frame steps every frame despite float error.
  if (s.fixedAccumulator + 1e-7 < kFixed_Delta_Time) return false;
  s.fixedAccumulator -= kFixed_Delta_Time;
  if (s.fixedAccumulator < 0) s.fixedAccumulator = 0;
  return true;
}

void Time::Set_In_Fixed_Step(bool inStep) { S().inFixedStep = inStep; }
void Time::Reset() { S() = Time_State{}; }

}  // namespace sortie
