/*
 * Ties components to their object and carries activity down the tree. An object is active in the
 * hierarchy when its own flag and its parent's hierarchy state are both set; a change wakes,
 * enables or disables its behaviours, then moves on to the children.
 */
#include "platform/object/game_object.h"

#include "platform/log/log.h"
#include "platform/scene/scene.h"

namespace sortie {

Game_Object::Game_Object(Scene& scene, std::string objectName) : name(std::move(objectName)), ownerScene(&scene) {
  transform.owner = this;
}

Game_Object::~Game_Object() = default;

void Game_Object::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner = this;
  components.push_back(std::move(component));
  ownerScene->Register_Component(c);
}

void Game_Object::Set_Active(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  Refresh_Active_In_Hierarchy();
}

void Game_Object::Refresh_Active_In_Hierarchy() {
  const Transform* parent = transform.Parent();
  const bool now = activeSelf && (!parent || parent->gameObject().activeInHierarchy);
  // An unchanged result ends the walk here, so a child whose own flag is off shields its whole
  // subtree.
  if (now == activeInHierarchy) return;
  activeInHierarchy = now;
  Scene& scene = *ownerScene;
  // Components may add components while they wake: iterate by index.
  for (size_t i = 0; i < components.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components[i].get());
    if (!b) continue;
    b->Refresh_Runnable();
    if (now) {
      if (!b->awake) {
        scene.Wake(*b);
      } else if (b->enabled && !pendingDestroy) {
        scene.Enable_Behaviour(*b);
      }
    } else {
      scene.Disable_Behaviour(*b);
      ++b->routineEpoch;  // a deactivated object's routines end
    }
  }
  // Copied because hooks run for one child may reparent others and alter the list.
  const std::vector<Transform*> children = transform.Children();
  for (Transform* child : children) child->gameObject().Refresh_Active_In_Hierarchy();
}

}  // namespace sortie
