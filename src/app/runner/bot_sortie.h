#pragma once
// One sortie of a mission flown start to end by the bot pilot, in this
// process: the aircraft chosen as the menu would choose it, frames run at a
// fixed step until the result is in or the time is up, and what it came to.
#include <functional>
#include <string>
#include <vector>

#include "app/runner/bot_pilot.h"

namespace sortie::runner {

struct Bot_Sortie_Plan {
  std::string mission;    // a registered mission scene, "Mission_01"
  int aircraftIndex = 0;  // in the aircraft list
  Bot_Mode mode = Bot_Mode::Hunt;
  double maxSeconds = 600;  // of game time
  double dt = 1.0 / 60.0;
  int startPoints = 10000;  // the balance before the aircraft is paid for
  std::function<void(const Bot_Pilot&)> afterFrame;  // a look at each frame, for a tool or a test
};

struct Bot_Sortie_Outcome {
  bool ended = false;      // the result came in before the time was up
  bool completed = false;  // "Mission Completed"
  bool cleared = false;    // the mission's record has it cleared
  double seconds = 0;      // game time from the first frame to the result (or the limit)
  int aircraftLost = 0;
  std::vector<Loss_Cause> lossCauses;  // why each was lost
  int cost = 0;            // what the aircraft cost
  int killPoints = 0;      // what the kills alone were worth
  int sortiePoints = 0;    // kills and achievements earned (kills alone when the time ran out)
  int Net() const { return sortiePoints - cost; }
};

// Loads the mission and flies it. The scenes must be registered and the
// game's state fresh (a new process, or after a reset).
Bot_Sortie_Outcome Fly_Bot_Sortie(const Bot_Sortie_Plan& plan);

}  // namespace sortie::runner
