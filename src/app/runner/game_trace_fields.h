#pragma once
// The game's fields of the runner's trace (player, camera, score, ...).
namespace sortie::runner {

// Adds every game field to Trace_Fields; called once before a run.
void Register_Game_Trace_Fields();
// The "result" and "records" fields (game_trace_result.cpp).
void Register_Result_Trace_Fields();

}  // namespace sortie::runner
