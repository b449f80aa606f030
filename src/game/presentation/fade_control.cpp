#include "game/presentation/fade_control.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/time/frame_timer.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace sortie {
void UI_Fade_Control_CS::Awake() {
  Instance = this;
  Find_Parts();
  // The scene's first picture is already covered and silent: the load frame
  // is drawn before the fade-in's first step.
  Show(1);
}

void UI_Fade_Control_CS::Start() { Begin(false, true); }

void UI_Fade_Control_CS::Find_Parts() {
  if (partsFound) return;
  partsFound = true;
  image = gameObject().Get_Component<Image>();
  if (!image) Log::Error("UI_Fade_Control_CS: 'image' is not set: '" + gameObject().name + "' has no Image.");
  canvas = gameObject().Get_Component_In_Parent<Canvas>();
  if (!canvas) Log::Error("UI_Fade_Control_CS: 'canvas' is not set: '" + gameObject().name + "' is not inside a Canvas.");
}

double UI_Fade_Control_CS::Fade_Step() { return double(Time::Unscaled_Delta_Time()); }

double UI_Fade_Control_CS::Fade_Out_Duration() const { return (1.0 - double(fadeOutFrom)) * double(Fade_Time); }

void UI_Fade_Control_CS::Fade_In() { Begin(false); }

void UI_Fade_Control_CS::Fade_Out() {
  fadeOutFrom = alpha;
  Begin(true);
}

void UI_Fade_Control_CS::Begin(bool out, bool opensScene) {
  Find_Parts();
  if (fading) Stop_Routine(fading);
  if (canvas) canvas->Set_Enabled(true);
  fading = Start_Routine(Fade(out, alpha, opensScene));
}

void UI_Fade_Control_CS::Show(float shownAlpha) {
  alpha = std::clamp(shownAlpha, 0.0f, 1.0f);
  if (image) image->color.w = alpha;  // red, green and blue stay as authored
  Audio_Listener::Set_Volume(1.0f - alpha);
}

// `elapsed` counts the frames after this fade's first; the distance left is
// the part of a full fade between `from` and the end.
Routine UI_Fade_Control_CS::Fade(bool out, float from, bool opensScene) {
  const double distance = out ? 1.0 - from : double(from);
  double elapsed = 0;
  bool firstStep = true;
  while (true) {
    const double fadeTime = Fade_Time;
    if (!(fadeTime > 0) || Frame_Timer::Is_Over(elapsed, distance * fadeTime)) break;
    const double moved = elapsed / fadeTime;
    Show(float(out ? from + moved : from - moved));
    co_await Next_Frame{};
    const double step = Fade_Step();
    const bool loadStall = opensScene && firstStep && step > kStall;
    firstStep = false;
    if (!loadStall) elapsed += step;
  }
  Show(out ? 1.0f : 0.0f);
}

}  // namespace sortie
