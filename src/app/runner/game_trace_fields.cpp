#include "app/runner/game_trace_fields.h"

#include "app/runner/trace_fields.h"

namespace sortie::runner {

void Register_Game_Trace_Fields() {
  // The game's fields are added here as its subsystems arrive.
}

}  // namespace sortie::runner
