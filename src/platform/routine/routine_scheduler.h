#pragma once
// Owns the started routines and resumes them once a frame.
#include <vector>

#include "platform/object/ref.h"
#include "platform/routine/routine.h"

namespace sortie {

class Behaviour;

class Routine_Scheduler {
 public:
  static Routine_Handle Start(Behaviour& owner, Routine routine);
  static void Stop(Routine_Handle handle);
  // Step 5 of the frame: resume every routine whose wait is over; drop those
  // whose owner has gone. Routines started during the step wait for next frame.
  static void Resume_All();
  static size_t Running_Count();
  // What can end a behaviour's routines (its object deactivated or marked
  // for destruction, the behaviour leaving, Stop_All_Routines) is reported
  // here, so each resume step looks at the owners of only those routines.
  // A routine is never resumed without its owner being looked at.
  static void Owner_Changed(const Behaviour& owner);
  static void All_Owners_Changed();
  // Ends every routine at once (engine reset).
  static void Clear();
};

// The scheduler's view of a behaviour's routine epoch (bumped to end them all).
struct Routine_Scheduler_Access {
  static uint32_t Epoch(const Behaviour& b);
};

}  // namespace sortie
