#pragma once
// The trace fields of a sortie beyond the aircraft and the statistics: the
// enemies, the radar's entries and the continue window.
#include <nlohmann/json.hpp>

namespace sortie::runner {

// "enemies": one entry per counted unit and per ship's turret, dead or
// alive, in the order they were first seen, with the pilot's speed and roll,
// the saucer's path, and the gun's traverse, elevation and fire;
// null in a scene without any.
nlohmann::ordered_json Enemy_Fields();
// "radar": the radar's entries in enumeration order; null without a radar.
nlohmann::ordered_json Radar_Fields();
// "reticle": enabled, currentDist, localRoll; null without a reticle.
nlohmann::ordered_json Reticle_Field();
// "lockMarker": enabled and the locked target's name; null without one.
nlohmann::ordered_json Lock_Marker_Field();
// "seaProps": name, isHighQuality and active of every sea object that the
// sea-quality option shows or hides; null without any.
nlohmann::ordered_json Sea_Prop_Fields();
// "player.lossCause" and "score.lossCause": why the last aircraft of the
// sortie was lost ("shotDown", "sea", "terrain", "ship", "groundUnit",
// "prop", "aircraft", "wreckage"); null before any loss or without a score
// manager.
nlohmann::ordered_json Loss_Cause_Field();
// "continueWindow": "hidden", "continue", "warning" or
// "closing" (opening counts as hidden); null in a scene without one.
nlohmann::ordered_json Continue_Window_Field();

}  // namespace sortie::runner
