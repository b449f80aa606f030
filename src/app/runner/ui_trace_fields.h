#pragma once
// The trace's "ui" field: what a player sees of the interface and can press,
// by object name (Read_Shown_Interface), so any screen can be read and
// driven from outside.
//   "ui": {"canvases": [names], "texts": [{"name", "text"}], "buttons": [{"name", "label"}],
//          "toggles": [{"name", "isOn"}]}
#include <nlohmann/json.hpp>

namespace sortie::runner {

// The field for the active scene now; null when it shows no interface.
nlohmann::ordered_json UI_Fields();
// Adds "ui" to Trace_Fields.
void Register_UI_Trace_Fields();

}  // namespace sortie::runner
