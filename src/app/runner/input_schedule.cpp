#include "app/runner/input_schedule.h"

#include <algorithm>

namespace sortie::runner {

Input_Schedule::Input_Schedule(std::vector<Input_Event> scriptEvents)
    : events(std::move(scriptEvents)), taken(events.size(), false) {
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].t) byTime.push_back(i);
    if (events[i].frame) byFrame.push_back(i);
  }
  // Stable, so events of equal time keep their file order.
  std::stable_sort(byTime.begin(), byTime.end(), [&](size_t a, size_t b) { return *events[a].t < *events[b].t; });
  std::stable_sort(byFrame.begin(), byFrame.end(),
                   [&](size_t a, size_t b) { return *events[a].frame < *events[b].frame; });
}

std::vector<Input_Event> Input_Schedule::Take_Due(int64_t frame, double frameTime) {
  std::vector<size_t> due;
  // A hair of tolerance: t = 0.05 is reached in frame 3 at 1/60 s a frame.
  for (; nextByTime < byTime.size() && *events[byTime[nextByTime]].t <= frameTime + 1e-9; ++nextByTime)
    due.push_back(byTime[nextByTime]);
  for (; nextByFrame < byFrame.size() && *events[byFrame[nextByFrame]].frame <= frame; ++nextByFrame)
    due.push_back(byFrame[nextByFrame]);
  std::sort(due.begin(), due.end());
  std::vector<Input_Event> out;
  for (size_t i : due) {
    if (taken[i]) continue;  // an event with both "t" and "frame" comes with whichever is first
    taken[i] = true;
    out.push_back(events[i]);
  }
  return out;
}

}  // namespace sortie::runner
