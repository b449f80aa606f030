/*
 * Walks the scene's canvases from the root down and flattens each tree into one list of graphics,
 * in drawing order. A child's box is worked out from its parent's, so each object is placed before
 * its children are visited. Drawing and input share this walk and differ only in whether canvases
 * that have not started are left out.
 */
#include "platform/ui/ui_frame.h"

#include <algorithm>

#include "platform/object/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_layout.h"

namespace sortie {
namespace {

void Collect_Graphics(const Game_Object& object, const Rect_Box& box, float scale, Laid_Out_Canvas& out) {
  for (Graphic* g : object.Get_Components<Graphic>()) {
    if (!g->Is_Active_And_Enabled()) continue;
    // The matrix is read after the caller has placed the object, so the map belongs to the box
    // stored with it.
    out.graphics.push_back({g, {box, Affine_2D::From_Matrix(object.transform.Local_To_World()), scale}});
  }
}

// Parents before children, children in sibling order: the order of drawing.
void Lay_Out_Children(const Transform& parent, const Rect_Box& parentBox, float scale, Interface_Use use,
                      Laid_Out_Canvas& out) {
  // Arranging comes before the loop, so the children are placed as the group has just set them.
  if (const Layout_Group* group = parent.gameObject().Get_Component<Layout_Group>();
      group && group->Is_Active_And_Enabled())
    group->Arrange(parentBox);
  for (Transform* child : parent.Children()) {
    Game_Object& object = child->gameObject();
    if (!object.Active_In_Hierarchy() || object.Is_Pending_Destroy()) continue;
    // A nested canvas that is switched off hides its part of the interface.
    if (const Canvas* nested = object.Get_Component<Canvas>();
        nested && (use == Interface_Use::Input ? !Takes_Input(*nested) : !nested->Is_Enabled()))
      continue;
    const Rect_Box box = UI_Layout::Place_Child(*child, parentBox);
    Collect_Graphics(object, box, scale, out);
    Lay_Out_Children(*child, box, scale, use, out);
  }
}

}  // namespace

bool Takes_Input(const Canvas& canvas) { return canvas.Is_Active_And_Enabled() && canvas.Has_Started(); }

std::vector<Laid_Out_Canvas> Lay_Out_Interface(const Scene& scene, Interface_Use use) {
  std::vector<Canvas*> roots;
  // Nested canvases are not collected here: the walk reaches them under their root, and their
  // graphics take the root's scale.
  for (Canvas* c : scene.Find_Objects_Of_Type<Canvas>())
    if (c->Is_Active_And_Enabled() && c->Is_Root() && (use == Interface_Use::Drawing || c->Has_Started()))
      roots.push_back(c);
  // Must be stable: sort orders 5, 0, 5 become 0, then the two fives as they were found.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });

  std::vector<Laid_Out_Canvas> out;
  out.reserve(roots.size());
  for (Canvas* canvas : roots) {
    Laid_Out_Canvas& laidOut = out.emplace_back(Laid_Out_Canvas{canvas, {}});
    const Rect_Box box = UI_Layout::Place_Canvas(*canvas);
    const float scale = canvas->Scale();
    Collect_Graphics(canvas->gameObject(), box, scale, laidOut);
    Lay_Out_Children(canvas->transform(), box, scale, use, laidOut);
  }
  return out;
}

}  // namespace sortie
