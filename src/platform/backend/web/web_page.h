#pragma once
// The page around the game: its address's parameters, the hooks it shows
// its loading note and stop message with, and the browser's frame loop.
#include <string>

namespace sortie::web {

// The value of `name` in the page address's query, "" when it has none.
std::string Page_Parameter(const char* name);

// The page hides its loading note once the first frame is on the canvas,
// and shows why when the game cannot start or has ended.
void Tell_Page_Started();
void Tell_Page_Stopped(const char* why);
// The page says the picture is gone while the browser holds the GL context
// back, and gives up on a browser that never returns it.
void Tell_Page_Picture_Lost(bool lost);

double Now_Seconds();

// Runs `frame` from the browser's animation frames from now on and returns;
// the page keeps the program alive.
void Run_Main_Loop(void (*frame)());
// With vertical sync the game runs on every vsync-th animation frame;
// without it and with a target rate, on the animation frames that keep it
// at that rate (the others are skipped); with neither, on every one.
// `uncapped` (a measurement's page parameter) ignores the target rate.
void Set_Main_Loop_Timing(int vsync, int targetRate, bool uncapped = false);
void Cancel_Main_Loop();

// Which animation frames run a game frame. Pure, so its rule reads in one
// place: a frame is due when its slot has come (a millisecond early counts,
// as animation frames jitter); a loop that fell behind does not catch up.
struct Frame_Pacer {
  int vsync = 0;
  int targetRate = -1;
  long ticks = 0;
  double due = -1;  // milliseconds; -1 before the first frame

  bool Should_Run(double nowMs) {
    if (vsync > 0) return ticks++ % vsync == 0;
    if (targetRate <= 0) return true;
    const double interval = 1000.0 / targetRate;
    if (due >= 0 && nowMs + 1.0 < due) return false;
    due = (due < 0 || nowMs - due > interval) ? nowMs + interval : due + interval;
    return true;
  }
};

}  // namespace sortie::web
