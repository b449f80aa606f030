/*
 * Turns one reading of the shown interface into the JSON object that the trace writes as "ui". The
 * canvases decide whether there is a field at all; texts, buttons and toggles are then listed by
 * object name.
 */
#include "app/runner/ui_trace_fields.h"

#include "app/runner/trace_fields.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/shown_interface.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace sortie::runner {
namespace {
using Json = nlohmann::ordered_json;
}  // namespace

Json UI_Fields() {
  const Shown_Interface shown = Read_Shown_Interface();
  if (shown.canvases.empty()) return nullptr;
  Json canvases = Json::array(), texts = Json::array(), buttons = Json::array();
  for (const Canvas* canvas : shown.canvases) canvases.push_back(canvas->gameObject().name);
  for (const Text* text : shown.texts) texts.push_back(Json{{"name", text->gameObject().name}, {"text", text->text}});
  for (const Button* button : shown.buttons) {
    // The label: the first text on the button or under it.
    const Text* label = button->gameObject().Get_Component_In_Children<Text>();
    // A button without text keeps its "label" key with null, so a reader finds the same keys on
    // each button.
    buttons.push_back(Json{{"name", button->gameObject().name}, {"label", label ? Json(label->text) : Json(nullptr)}});
  }
  Json ui;
  ui["canvases"] = std::move(canvases);
  ui["texts"] = std::move(texts);
  ui["buttons"] = std::move(buttons);
  // Unlike the other three lists, which may be empty arrays, "toggles" is left out when there are
  // none.
  if (!shown.toggles.empty()) {
    Json toggles = Json::array();
    for (const Toggle* toggle : shown.toggles) toggles.push_back(Json{{"name", toggle->gameObject().name}, {"isOn", toggle->Is_On()}});
    ui["toggles"] = std::move(toggles);
  }
  return ui;
}

// Hands over the function itself, not a result, so the interface is read anew whenever the fields
// are written.
void Register_UI_Trace_Fields() { Trace_Fields::Add("ui", UI_Fields); }

}  // namespace sortie::runner
