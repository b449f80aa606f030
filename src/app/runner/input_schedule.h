#pragma once
// Hands the input script's events out frame by frame: every event whose time
// or frame number has come, in the order of the file, however the file
// orders its times (a replay may list a "frame" line after later "t" lines).
#include <cstdint>
#include <vector>

#include "app/runner/input_script.h"

namespace sortie::runner {

class Input_Schedule {
 public:
  explicit Input_Schedule(std::vector<Input_Event> events);

  // The events due at the start of frame `frame`, whose time is `frameTime`,
  // that were not handed out before; each event is handed out once.
  std::vector<Input_Event> Take_Due(int64_t frame, double frameTime);

 private:
  std::vector<Input_Event> events;  // file order
  std::vector<size_t> byTime;       // events with "t", earliest first
  std::vector<size_t> byFrame;      // events with "frame", lowest first
  size_t nextByTime = 0;
  size_t nextByFrame = 0;
  std::vector<bool> taken;
};

}  // namespace sortie::runner
