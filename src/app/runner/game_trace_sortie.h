#pragma once
// The trace fields of a sortie beyond the aircraft and the statistics: the
// enemies, the radar's entries and the continue window.
#include <nlohmann/json.hpp>

namespace sortie::runner {

// "enemies": one entry per counted unit and per ship's turret, dead or
// alive, in the order they were first seen; null in a scene without any.
nlohmann::ordered_json Enemy_Fields();
// "radar": the radar's entries in enumeration order; null without a radar.
nlohmann::ordered_json Radar_Fields();
// "continueWindow": "hidden", "continue", "warning" or
// "closing" (opening counts as hidden); null in a scene without one.
nlohmann::ordered_json Continue_Window_Field();

}  // namespace sortie::runner
