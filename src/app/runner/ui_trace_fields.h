#pragma once
// The trace's "ui" field: what a player sees of the interface and can press,
// by object name, so any screen can be read and driven from outside.
//   "ui": {"canvases": [names], "texts": [{"name", "text"}], "buttons": [{"name", "label"}],
//          "toggles": [{"name", "isOn"}]}
#include <vector>

#include <nlohmann/json.hpp>

namespace sortie {
class Button;
class Canvas;
class Text;
class Toggle;
}  // namespace sortie

namespace sortie::runner {

// The part of the active scene's interface that is drawn now and takes
// input (a canvas that has not started is left out, see Takes_Input), in
// drawing order: canvases shown (root ones by sort order, nested ones as reached),
// texts that show a string, and the buttons and toggles there that take a
// click.
struct Shown_Interface {
  std::vector<const Canvas*> canvases;
  std::vector<const Text*> texts;
  std::vector<Button*> buttons;
  std::vector<Toggle*> toggles;
};
Shown_Interface Read_Shown_Interface();

// The field for the active scene now; null when it shows no interface.
nlohmann::ordered_json UI_Fields();
// Adds "ui" to Trace_Fields.
void Register_UI_Trace_Fields();

}  // namespace sortie::runner
