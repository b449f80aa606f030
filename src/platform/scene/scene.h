#pragma once
// A scene owns its game objects and the frame loop's hook lists. Only one scene
// is active at a time (see Scene_Manager).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/types.h"
#include "platform/object/address_filter.h"
#include "platform/object/game_object.h"

namespace sortie {

// An object template: a function that builds an object tree under `root`
// (adding components, setting their authored values, adding children).
using Template = std::function<void(Game_Object& root)>;

class Scene {
 public:
  explicit Scene(std::string name);
  Scene(const Scene&) = delete;
  ~Scene();

  const std::string& Name() const { return name; }

  // A new, empty, active object (a child of `parent` when given).
  Game_Object& Create_Object(std::string name, Transform* parent = nullptr);

  // Builds the template's tree under a new object placed at the world
  // position and rotation (under `parent` when given), then wakes it.
  Game_Object& Instantiate(const Template& tmpl, Vec3 position = Vec3(0), Quat rotation = Identity_Rotation(),
                           Transform* parent = nullptr, std::string name = "");
  // Copies a live tree: components by value, references into the copied tree
  // pointing at the copies. Parent: the original's parent unless given.
  Game_Object& Clone(const Game_Object& original, Transform* parent = nullptr);

  // Deferred to the end of the frame; the target gets no further hooks, and
  // when removed its behaviours get On_Disable first, then On_Destroy.
  void Destroy(Game_Object& object);
  void Destroy(Component& component);

  // Scene-wide look-ups, in creation order.
  template <class T>
  std::vector<T*> Find_Objects_Of_Type(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects) {
      if (!o || o->Is_Pending_Destroy()) continue;
      if (!includeInactive && !o->Active_In_Hierarchy()) continue;
      for (T* t : o->template Get_Components<T>()) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* Find_Object_Of_Type(bool includeInactive = false) const {
    for (const auto& o : objects) {
      if (!o || o->Is_Pending_Destroy()) continue;
      if (!includeInactive && !o->Active_In_Hierarchy()) continue;
      if (T* t = o->template Get_Component<T>()) return t;
    }
    return nullptr;
  }
  Game_Object* Find(std::string_view name) const;  // first active object of that name
  std::vector<Game_Object*> Find_With_Tag(std::string_view tag) const;
  std::vector<Game_Object*> Root_Objects() const;
  size_t Object_Count() const { return liveObjects; }

  // Components added while a build is open wake when the outermost build
  // closes, so templates can set authored values before Awake.
  class Build_Scope {
   public:
    explicit Build_Scope(Scene& s) : scene(s) { ++scene.buildDepth; }
    ~Build_Scope() { scene.End_Build(); }
    Build_Scope(const Build_Scope&) = delete;
   private:
    Scene& scene;
  };

  // Frame loop steps (called by Engine::Run_Frame).
  void Run_Fixed_Update();
  void Run_Start_And_Update();
  void Run_Late_Update();
  void Run_After_Camera_Update();
  void Flush_Destroyed();
  void Send_Application_Pause(bool paused);
  void Send_Application_Quit();
  // Destroys everything, On_Disable of every live behaviour first.
  void Unload();

 private:
  friend class Game_Object;
  friend class Behaviour;

  // Behaviours in one hook's call order; removal leaves a hole that the next
  // compaction closes, so iteration by index stays valid while hooks run.
  struct Hook_List {
    std::vector<Behaviour*> items;
    bool holes = false;
    void Compact();
    // Compact for a destruction step: reads only the behaviours the filter
    // may hold (those leaving), instead of every listed one.
    void Compact(const Address_Filter& leaving);
  };
  template <class Hook>
  static void Run_Hook(Hook_List& list, uint8_t unusedBit, Hook hook);
  static void Mark_Tree_Pending(Game_Object& root);

  void Register_Component(Component& c);
  void Wake(Component& c);            // Awake, then On_Enable when enabled
  void Enable_Behaviour(Behaviour& b);
  void Disable_Behaviour(Behaviour& b);
  void End_Build();
  // The steps of Flush_Destroyed, in order.
  void Take_Destroy_Queue();
  void Collect_Leaving_Behaviours();
  void Retire_Behaviours();
  void Remove_Leaving();
  void Unlink_Leaving_Trees();
  void Compact_Object_Lists();
  void Remove_Object(Game_Object& object);
  void Remove_Component(Component& c);

  std::string name;
  std::vector<std::unique_ptr<Game_Object>> objects;  // creation order, holes until compaction
  size_t liveObjects = 0;
  size_t objectHoles = 0;  // removed objects whose slots are not closed yet

  Hook_List startQueue, fixedList, updateList, lateList, afterCameraList;
  // Every registered behaviour in registration order (for pause, quit and
  // unload), as handles: those gone read as empty, so a destruction step
  // need not sweep this longest list; it is swept once half of it is gone.
  std::vector<Object_Handle> allBehaviours;
  size_t allBehavioursGone = 0;
  static Behaviour* Registered(Object_Handle h);
  std::vector<Component*> wakeQueue;
  int buildDepth = 0;

  std::vector<Object_Handle> destroyQueue;  // objects and components
  // Scratch of Flush_Destroyed, kept so a frame that destroys allocates nothing.
  struct Flush_Scratch {
    std::vector<Object_Handle> queue;
    std::vector<Game_Object*> trees, dying;
    std::vector<Component*> lone;
    std::vector<Behaviour*> behaviours;
    std::vector<Transform*> parents;
  } flush;
  bool unloading = false;
};

}  // namespace sortie
