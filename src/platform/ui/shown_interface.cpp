/*
 * Lists the canvases that take input, with the visible texts and the usable buttons and toggles on
 * them. Read_Shown_Interface picks and orders the root canvases, then Walk goes down from each,
 * depth first, while Collect appends what each object carries to one shared result.
 */
#include "platform/ui/shown_interface.h"

#include <algorithm>

#include "platform/object/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_frame.h"

namespace sortie {
namespace {

void Collect(const Game_Object& object, Shown_Interface& out) {
  // The drawn colour counts, not the text's own: a state tint of alpha 0 without contrast hides an
  // opaque text.
  for (const Text* text : object.Get_Components<Text>())
    if (text->Is_Active_And_Enabled() && text->Draw_Colour().w > 0 && !text->text.empty()) out.texts.push_back(text);
  for (Button* button : object.Get_Components<Button>())
    if (button->Is_Interactable()) out.buttons.push_back(button);
  for (Toggle* toggle : object.Get_Components<Toggle>())
    if (toggle->Is_Interactable()) out.toggles.push_back(toggle);
}

// The walk drawing makes, without laying anything out: reading the trace
// must not move the interface. Parents before children, in sibling order.
void Walk(const Transform& parent, Shown_Interface& out) {
  for (Transform* child : parent.Children()) {
    const Game_Object& object = child->gameObject();
    // Skipping a child drops its whole subtree, as the recursion below is not reached.
    if (!object.Active_In_Hierarchy() || object.Is_Pending_Destroy()) continue;
    if (const Canvas* nested = object.Get_Component<Canvas>()) {
      if (!Takes_Input(*nested)) continue;  // switched off, or not set up yet
      out.canvases.push_back(nested);
    }
    Collect(object, out);
    Walk(*child, out);
  }
}

}  // namespace

Shown_Interface Read_Shown_Interface() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Scene_Manager::Active().Find_Objects_Of_Type<Canvas>())
    if (Takes_Input(*c) && c->Is_Root()) roots.push_back(c);
  // Stable, so equal orders keep the scene's sequence: 2, 0, 2 gives the second canvas, the first,
  // then the third.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  Shown_Interface out;
  for (const Canvas* canvas : roots) {
    out.canvases.push_back(canvas);
    // Walk visits only children, so the root's own components are collected here.
    Collect(canvas->gameObject(), out);
    Walk(canvas->transform(), out);
  }
  return out;
}

}  // namespace sortie
