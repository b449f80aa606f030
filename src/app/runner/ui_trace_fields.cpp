#include "app/runner/ui_trace_fields.h"

#include <algorithm>
#include <vector>

#include "app/runner/trace_fields.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace sortie::runner {
namespace {

using Json = nlohmann::ordered_json;

bool Shows(const Text& text) { return text.Is_Active_And_Enabled() && text.Draw_Colour().w > 0 && !text.text.empty(); }

// The same walk as drawing, without laying anything out: reading the trace
// must not move the interface. Parents before children, in sibling order.
void Walk(const Transform& parent, Json& canvases, Json& texts) {
  for (Transform* child : parent.Children()) {
    const Game_Object& object = child->gameObject();
    if (!object.Active_In_Hierarchy() || object.Is_Pending_Destroy()) continue;
    if (const Canvas* nested = object.Get_Component<Canvas>()) {
      if (!nested->Is_Enabled()) continue;  // a switched-off nested canvas hides its part
      canvases.push_back(object.name);
    }
    for (const Text* text : object.Get_Components<Text>())
      if (Shows(*text)) texts.push_back(Json{{"name", object.name}, {"text", text->text}});
    Walk(*child, canvases, texts);
  }
}

}  // namespace

Json UI_Fields() {
  const Scene& scene = Scene_Manager::Active();
  std::vector<Canvas*> roots;
  for (Canvas* c : scene.Find_Objects_Of_Type<Canvas>())
    if (c->Is_Active_And_Enabled() && c->Is_Root()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });

  Json canvases = Json::array(), texts = Json::array(), buttons = Json::array();
  for (const Canvas* canvas : roots) {
    const Game_Object& object = canvas->gameObject();
    canvases.push_back(object.name);
    for (const Text* text : object.Get_Components<Text>())
      if (Shows(*text)) texts.push_back(Json{{"name", object.name}, {"text", text->text}});
    Walk(object.transform, canvases, texts);
  }
  // Every button a "click" line can press, whether or not a canvas shows it.
  for (const Button* button : scene.Find_Objects_Of_Type<Button>()) {
    if (!button->Is_Interactable()) continue;
    const Text* label = button->gameObject().Get_Component_In_Children<Text>();
    buttons.push_back(Json{{"name", button->gameObject().name}, {"label", label ? Json(label->text) : Json(nullptr)}});
  }
  if (canvases.empty() && buttons.empty()) return nullptr;
  Json ui;
  ui["canvases"] = std::move(canvases);
  ui["texts"] = std::move(texts);
  ui["buttons"] = std::move(buttons);
  return ui;
}

void Register_UI_Trace_Fields() { Trace_Fields::Add("ui", UI_Fields); }

}  // namespace sortie::runner
