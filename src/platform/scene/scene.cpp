#include "platform/scene/scene.h"

#include <algorithm>
#include <unordered_map>

#include "platform/log/log.h"
#include "platform/routine/routine_scheduler.h"

namespace sortie {

// --- hook lists ---------------------------------------------------------------

void Scene::Hook_List::Compact() {
  std::erase_if(items, [](Behaviour* b) { return b == nullptr || b->detached; });
  holes = false;
}

// `leaving` holds the behaviours leaving in this destruction step. Every
// detached behaviour in the lists is one of them (earlier steps swept theirs
// out), so one the filter cannot hold is not detached and is not read.
void Scene::Hook_List::Compact(const Address_Filter& leaving) {
  std::erase_if(items, [&](Behaviour* b) { return b == nullptr || (leaving.May_Hold(b) && b->detached); });
  holes = false;
}

// --- creation -----------------------------------------------------------------

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}

Scene::~Scene() { Unload(); }

Game_Object& Scene::Create_Object(std::string objectName, Transform* parent) {
  auto owned = std::make_unique<Game_Object>(*this, std::move(objectName));
  Game_Object& object = *owned;
  object.sceneSlot = objects.size();
  objects.push_back(std::move(owned));
  ++liveObjects;
  if (parent) object.transform.Set_Parent(parent, false);
  return object;
}

Game_Object& Scene::Instantiate(const Template& tmpl, Vec3 position, Quat rotation, Transform* parent,
                                std::string objectName) {
  Build_Scope build(*this);
  Game_Object& root = Create_Object(objectName.empty() ? std::string("Instance") : std::move(objectName), parent);
  root.transform.Set_Position_And_Rotation(position, rotation);
  if (tmpl) tmpl(root);
  return root;
}

namespace {
// Source handle -> copy handle, for references copied while cloning.
class Clone_Remap final : public Object_Registry::Remap {
 public:
  void Add(Object_Handle from, Object_Handle to) { map[Key(from)] = to; }
  Object_Handle Map(Object_Handle from) const override {
    auto it = map.find(Key(from));
    return it == map.end() ? from : it->second;
  }

 private:
  static uint64_t Key(Object_Handle h) { return (uint64_t(h.index) << 32) | h.generation; }
  std::unordered_map<uint64_t, Object_Handle> map;
};

void Collect_Tree(const Game_Object& root, std::vector<const Game_Object*>& out) {
  out.push_back(&root);
  for (const Transform* child : root.transform.Children()) Collect_Tree(child->gameObject(), out);
}
}  // namespace

Game_Object& Scene::Clone(const Game_Object& original, Transform* parent) {
  Build_Scope build(*this);
  std::vector<const Game_Object*> sources;
  Collect_Tree(original, sources);

  Clone_Remap remap;
  std::unordered_map<const Game_Object*, Game_Object*> copyOf;
  for (const Game_Object* src : sources) {
    Transform* copyParent = src == &original ? (parent ? parent : original.transform.Parent())
                                             : &copyOf.at(&src->transform.Parent()->gameObject())->transform;
    Game_Object& copy = Create_Object(src->name, copyParent);
    copy.tag = src->tag;
    copy.layer = src->layer;
    copy.transform.Set_Local_Position(src->transform.Local_Position());
    copy.transform.Set_Local_Rotation(src->transform.Local_Rotation());
    copy.transform.Set_Local_Scale(src->transform.Local_Scale());
    if (const Rect_Transform* r = src->transform.Rect()) copy.transform.Make_Rect() = *r;
    copy.Set_Active(src->Active_Self());
    copyOf[src] = &copy;
    remap.Add(src->Handle(), copy.Handle());
    remap.Add(src->transform.Handle(), copy.transform.Handle());
  }
  if (parent && parent != original.transform.Parent()) {
    // The copy keeps the original's world placement under its new parent.
    copyOf[&original]->transform.Set_Position_And_Rotation(original.transform.Position(),
                                                             original.transform.Rotation());
  }

  // Every component copy gets a handle before any is made, so references
  // between components of the tree map to the copies whatever their order.
  struct Pending {
    const Component* source;
    Game_Object* target;
    Object_Handle reserved;
  };
  std::vector<Pending> pending;
  for (const Game_Object* src : sources)
    for (const auto& c : src->Components()) {
      if (c->Is_Pending_Destroy()) continue;
      Object_Handle reserved = Object_Registry::Reserve();
      pending.push_back({c.get(), copyOf[src], reserved});
      remap.Add(c->Handle(), reserved);
    }

  Object_Registry::Set_Active_Remap(&remap);
  for (const Pending& p : pending) {
    if (!p.source->copier) {
      Object_Registry::Release_Reserved(p.reserved);
      Log::Error("Clone: a component of '" + p.target->name + "' cannot be copied and was left out.");
      continue;
    }
    Object_Registry::Claim_Next(p.reserved);
    std::unique_ptr<Component> copy = p.source->copier(*p.source);
    copy->copier = p.source->copier;
    p.target->Attach(std::move(copy));
  }
  Object_Registry::Set_Active_Remap(nullptr);
  return *copyOf[&original];
}

void Scene::Register_Component(Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  allBehaviours.push_back(b->Handle());
  if (buildDepth > 0) {
    wakeQueue.push_back(b);
  } else {
    Wake(*b);
  }
}

void Scene::Wake(Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b || b->awake || b->detached) return;
  Game_Object& object = b->gameObject();
  if (!object.Active_In_Hierarchy() || object.Is_Pending_Destroy()) return;  // wakes when activated
  if (buildDepth > 0) {
    wakeQueue.push_back(b);
    return;
  }
  b->awake = true;
  fixedList.items.push_back(b);
  updateList.items.push_back(b);
  lateList.items.push_back(b);
  afterCameraList.items.push_back(b);
  startQueue.items.push_back(b);
  b->Awake();
  if (b->enabled && object.Active_In_Hierarchy() && !object.Is_Pending_Destroy() && !b->Is_Pending_Destroy())
    Enable_Behaviour(*b);
}

void Scene::End_Build() {
  if (--buildDepth > 0) return;
  // Awake may build more: the queue can grow while it is walked.
  for (size_t i = 0; i < wakeQueue.size(); ++i) Wake(*wakeQueue[i]);
  wakeQueue.clear();
}

void Scene::Enable_Behaviour(Behaviour& b) {
  if (b.enableCalled) return;
  b.enableCalled = true;
  b.On_Enable();
}

void Scene::Disable_Behaviour(Behaviour& b) {
  // Called for every behaviour of an object being deactivated, which ends its routines.
  Routine_Scheduler::Owner_Changed(b);
  if (!b.enableCalled) return;
  b.enableCalled = false;
  b.On_Disable();
}

// --- look-ups -----------------------------------------------------------------

Game_Object* Scene::Find(std::string_view objectName) const {
  for (const auto& o : objects)
    if (o && !o->Is_Pending_Destroy() && o->Active_In_Hierarchy() && o->name == objectName) return o.get();
  return nullptr;
}

std::vector<Game_Object*> Scene::Find_With_Tag(std::string_view t) const {
  std::vector<Game_Object*> out;
  for (const auto& o : objects)
    if (o && !o->Is_Pending_Destroy() && o->Active_In_Hierarchy() && o->tag == t) out.push_back(o.get());
  return out;
}

std::vector<Game_Object*> Scene::Root_Objects() const {
  std::vector<Game_Object*> out;
  for (const auto& o : objects)
    if (o && !o->transform.Parent()) out.push_back(o.get());
  return out;
}

// --- the frame's hooks ------------------------------------------------------------

// Calls `hook` on every listed behaviour that is due, by index so that
// behaviours created meanwhile (appended) wait for the next frame. A behaviour
// whose hook turned out to be the empty base one leaves the list.
template <class Hook>
void Scene::Run_Hook(Hook_List& list, uint8_t unusedBit, Hook hook) {
  const size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = list.items[i];
    if (!b || !b->runnable) continue;
    // A hook left from elsewhere (another hook, a routine) is not called again.
    if (!(b->unusedHooks & unusedBit)) hook(*b);
    if (b->unusedHooks & unusedBit) {
      list.items[i] = nullptr;
      list.holes = true;
    }
  }
  if (list.holes) list.Compact();
}

void Scene::Run_Fixed_Update() {
  Run_Hook(fixedList, uint8_t(Behaviour::Hook::Fixed_Update), [](Behaviour& b) { b.Fixed_Update(); });
}

void Scene::Run_Start_And_Update() {
  const size_t count = startQueue.items.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = startQueue.items[i];
    if (!b) continue;
    if (!b->Is_Active_And_Enabled()) continue;  // starts once it is enabled and active
    startQueue.items[i] = nullptr;
    startQueue.holes = true;
    b->started = true;
    b->Refresh_Runnable();
    b->Start();
  }
  if (startQueue.holes) startQueue.Compact();
  Run_Hook(updateList, uint8_t(Behaviour::Hook::Update), [](Behaviour& b) { b.Update(); });
}

void Scene::Run_Late_Update() {
  Run_Hook(lateList, uint8_t(Behaviour::Hook::Late_Update), [](Behaviour& b) { b.Late_Update(); });
}

void Scene::Run_After_Camera_Update() {
  Run_Hook(afterCameraList, uint8_t(Behaviour::Hook::After_Camera_Update),
           [](Behaviour& b) { b.After_Camera_Update(); });
}

Behaviour* Scene::Registered(Object_Handle h) { return static_cast<Behaviour*>(Object_Registry::Lookup(h)); }

void Scene::Send_Application_Pause(bool paused) {
  const size_t count = allBehaviours.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = Registered(allBehaviours[i]);
    if (b && b->awake && !b->detached) b->On_Application_Pause(paused);
  }
}

void Scene::Send_Application_Quit() {
  const size_t count = allBehaviours.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = Registered(allBehaviours[i]);
    if (b && b->awake && !b->detached) b->On_Application_Quit();
  }
}

// --- destruction -----------------------------------------------------------------

void Scene::Destroy(Game_Object& object) {
  if (object.Is_Pending_Destroy() || &object.scene() != this) return;
  Mark_Tree_Pending(object);
  destroyQueue.push_back(object.Handle());
}

void Scene::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("Destroy: the Transform of '" + component.gameObject().name + "' cannot be removed; destroy the object instead.");
    return;
  }
  if (component.pendingDestroy) return;
  component.pendingDestroy = true;
  if (auto* b = dynamic_cast<Behaviour*>(&component)) b->Refresh_Runnable();
  destroyQueue.push_back(component.Handle());
}

void Scene::Mark_Tree_Pending(Game_Object& o) {
  o.pendingDestroy = true;
  for (const auto& c : o.components)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      b->Refresh_Runnable();
      Routine_Scheduler::Owner_Changed(*b);
    }
  for (Transform* child : o.transform.Children()) Mark_Tree_Pending(child->gameObject());
}

namespace {
void Collect_Objects(Game_Object& root, std::vector<Game_Object*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform.Children()) Collect_Objects(child->gameObject(), out);
}
}  // namespace

void Scene::Flush_Destroyed() {
  // Destruction hooks may destroy more: repeat until nothing is queued.
  while (!destroyQueue.empty()) {
    Take_Destroy_Queue();
    Collect_Leaving_Behaviours();
    Retire_Behaviours();
    Remove_Leaving();
  }
  Compact_Object_Lists();
}

void Scene::Take_Destroy_Queue() {
  flush.queue.swap(destroyQueue);
  destroyQueue.clear();
  flush.trees.clear();
  flush.lone.clear();
  for (Object_Handle h : flush.queue) {
    Object* o = Object_Registry::Lookup(h);
    if (auto* g = dynamic_cast<Game_Object*>(o)) {
      // A tree under a destroyed parent goes with that parent: everything
      // pending lies under a root queued in this round (Destroy marks whole
      // trees), so one look at the parent tells.
      const Transform* parent = g->transform.Parent();
      if (!parent || !parent->gameObject().Is_Pending_Destroy()) flush.trees.push_back(g);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      if (!c->gameObject().Is_Pending_Destroy()) flush.lone.push_back(c);
    }
  }
  flush.dying.clear();
  for (Game_Object* g : flush.trees) Collect_Objects(*g, flush.dying);
  for (Game_Object* g : flush.dying) g->leaving = true;
}

void Scene::Collect_Leaving_Behaviours() {
  std::vector<Behaviour*>& behaviours = flush.behaviours;
  behaviours.clear();
  for (Game_Object* g : flush.dying)
    for (const auto& c : g->Components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
  for (Component* c : flush.lone)
    if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours.push_back(b);
}

void Scene::Retire_Behaviours() {
  std::vector<Behaviour*>& behaviours = flush.behaviours;
  // Disabled first, then destroyed, then gone.
  for (Behaviour* b : behaviours) Disable_Behaviour(*b);
  for (Behaviour* b : behaviours) {
    ++b->routineEpoch;
    Routine_Scheduler::Owner_Changed(*b);
    if (b->awake) b->On_Destroy();
  }
  for (Behaviour* b : behaviours) {
    b->detached = true;
    b->runnable = false;
  }
  Address_Filter leaving;
  for (Behaviour* b : behaviours) leaving.Add(b);
  for (Hook_List* list : {&startQueue, &fixedList, &updateList, &lateList, &afterCameraList}) list->Compact(leaving);
  allBehavioursGone += behaviours.size();
}

void Scene::Remove_Leaving() {
  for (Component* c : flush.lone) Remove_Component(*c);
  Unlink_Leaving_Trees();
  for (auto it = flush.dying.rbegin(); it != flush.dying.rend(); ++it) Remove_Object(**it);
}

// Takes the leaving trees out of the hierarchy before anything is freed, in
// one sweep of each parent's child list: leaving one by one would search a
// long list of siblings once per sibling.
void Scene::Unlink_Leaving_Trees() {
  std::vector<Transform*>& parents = flush.parents;
  parents.clear();
  for (Game_Object* g : flush.trees)
    if (Transform* p = g->transform.parent) parents.push_back(p);
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  for (Transform* p : parents)
    std::erase_if(p->children, [](const Transform* c) { return c->gameObject().leaving; });
  for (Game_Object* g : flush.dying) {
    Transform& t = g->transform;
    t.parent = nullptr;
    // A child that a destruction hook put under a leaving object stays in
    // the scene, as a root, rather than losing its parent under it.
    for (Transform* child : t.children)
      if (!child->gameObject().leaving) child->parent = nullptr;
    t.children.clear();
  }
}

void Scene::Compact_Object_Lists() {
  // The list of every behaviour is swept once half of it is gone; object
  // slots are closed once the holes are as many as the live objects, so a
  // frame that removes a few objects does not renumber all the others.
  if (allBehavioursGone > 64 && 2 * allBehavioursGone > allBehaviours.size()) {
    std::erase_if(allBehaviours, [](Object_Handle h) { return Registered(h) == nullptr; });
    allBehavioursGone = 0;
  }
  if (objectHoles > 0 && objectHoles >= liveObjects) {
    const auto firstHole = std::find(objects.begin(), objects.end(), nullptr);
    const size_t from = size_t(firstHole - objects.begin());
    objects.erase(std::remove(firstHole, objects.end(), nullptr), objects.end());
    for (size_t i = from; i < objects.size(); ++i) objects[i]->sceneSlot = i;
    objectHoles = 0;
  }
}

void Scene::Remove_Component(Component& c) {
  auto& list = c.owner->components;
  std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Scene::Remove_Object(Game_Object& object) {
  object.transform.Detach_From_Parent();
  const size_t slot = object.sceneSlot;
  objects[slot].reset();
  --liveObjects;
  ++objectHoles;
}

void Scene::Unload() {
  if (unloading) return;
  unloading = true;
  Routine_Scheduler::All_Owners_Changed();
  const size_t count = allBehaviours.size();
  for (size_t i = 0; i < count; ++i)
    if (Behaviour* b = Registered(allBehaviours[i])) Disable_Behaviour(*b);
  for (size_t i = 0; i < allBehaviours.size(); ++i)
    if (Behaviour* b = Registered(allBehaviours[i])) {
      ++b->routineEpoch;
      if (b->awake) b->On_Destroy();
    }
  for (Hook_List* list : {&startQueue, &fixedList, &updateList, &lateList, &afterCameraList}) list->items.clear();
  allBehaviours.clear();
  allBehavioursGone = 0;
  wakeQueue.clear();
  destroyQueue.clear();
  // Free leaves first, so no destructor sees a freed parent.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) it->reset();
  objects.clear();
  liveObjects = 0;
  objectHoles = 0;
  unloading = false;
}

}  // namespace sortie
