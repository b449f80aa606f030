#include "game/hud/fps_counter.h"

#include <cmath>
#include <cstdio>

#include "platform/log/log.h"
#include "platform/time/frame_timer.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"

namespace sortie {
// Counting starts with the counter, not with the program.
void UI_FPS_Counter_CS::Awake() { previousTime = Time::Realtime_Since_Startup(); }

void UI_FPS_Counter_CS::Start() {
  if (!thisText) Log::Error("UI_FPS_Counter_CS: 'thisText' is not set.");
}

void UI_FPS_Counter_CS::Update() {
  ++ignoredFrames;
  const double now = Time::Realtime_Since_Startup();
  deltaTime = now - previousTime;
  // Frame times add up with rounding error: 30 frames of 1/60 s may sum to a
  // hair under half a second, or give 59.99999 frames a second.
  if (!Frame_Timer::Is_Over(deltaTime, 0.5)) return;
  if (thisText) {
    const double rate = ignoredFrames / deltaTime;
    char shown[32];
    std::snprintf(shown, sizeof shown, textFormat, int(std::floor(rate + Frame_Timer::kTolerance * rate)));
    thisText->text = shown;
  }
  ignoredFrames = 0;
  previousTime = now;
}

}  // namespace sortie
