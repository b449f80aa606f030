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

double Now_Seconds();

// Runs `frame` once per animation frame from now on; never returns.
void Run_Main_Loop(void (*frame)());
// With vertical sync the loop follows the animation frame (every vsync-th);
// without it and with a target rate, timers at that rate.
void Set_Main_Loop_Timing(int vsync, int targetRate);
void Cancel_Main_Loop();

}  // namespace sortie::web
