#include "game/hud/fps_counter.h"

#include <cstdio>

#include "platform/log/log.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"

namespace sortie {

// The first window begins when the counter is created.
void UI_FPS_Counter_CS::Awake() { previousTime = Time::Realtime_Since_Startup(); }

void UI_FPS_Counter_CS::Start() {
  if (!thisText) Log::Error("UI_FPS_Counter_CS: 'thisText' is not set.");
}

void UI_FPS_Counter_CS::Update() {
  ++ignoredFrames;
  const double now = Time::Realtime_Since_Startup();
  deltaTime = now - previousTime;
  if (deltaTime < 0.5) return;
  if (thisText) {
    char shown[32];
    std::snprintf(shown, sizeof shown, textFormat, int(ignoredFrames / deltaTime));
    thisText->text = shown;
  }
  ignoredFrames = 0;
  previousTime = now;
}

}  // namespace sortie
