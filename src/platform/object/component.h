#pragma once
// Components live on one game object. A Behaviour adds the enabled flag and the
// lifecycle hooks the frame loop calls (see scene/engine.h for the order).
#include <cstdint>
#include <memory>

#include "platform/object/component_pool.h"
#include "platform/object/object.h"

namespace sortie {

class Game_Object;
class Transform;
class Scene;
class Routine;
struct Routine_Handle;

class Component : public Object {
 public:
  Component() = default;
  // A copy (Clone) belongs to no object until the clone attaches it.
  Component(const Component& other) : Object(other) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  static void* operator new(std::size_t size) { return Component_Pool::Allocate(size); }
  static void operator delete(void* p, std::size_t size) { Component_Pool::Free(p, size); }

  Game_Object& gameObject() const { return *owner; }
  Transform& transform() const;
  // Destroy was called; the removal itself waits for the frame to end.
  bool Is_Pending_Destroy() const { return pendingDestroy; }

 private:
  friend class Game_Object;
  friend class Scene;
  using Copier = std::unique_ptr<Component> (*)(const Component&);
  Game_Object* owner = nullptr;
  Copier copier = nullptr;  // set by Add_Component, used by Clone
  bool pendingDestroy = false;
};

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled(other.enabled) {}

  bool Is_Enabled() const { return enabled; }
  void Set_Enabled(bool value);
  // Enabled, awake, on an object active in the hierarchy, not being destroyed.
  bool Is_Active_And_Enabled() const;
  bool Has_Started() const { return started; }

  // Routines: timed sequences owned by this behaviour. The body runs at once up
  // to its first wait. They end when the object is destroyed or deactivated;
  // disabling the behaviour alone does not stop them.
  Routine_Handle Start_Routine(Routine routine);
  void Stop_Routine(Routine_Handle handle);
  void Stop_All_Routines();

  // Lifecycle hooks. Awake and On_Enable run on creation (or when the object
  // first becomes active); Start once before the behaviour's first Update;
  // Fixed_Update, Update, Late_Update and After_Camera_Update only after
  // Start. The empty base versions of those four call Leave_Hook, so the loop
  // never calls a hook nobody wrote: an override must not fall through to
  // them unless it means to leave.
  virtual void Awake() {}
  virtual void On_Enable() {}
  virtual void Start() {}
  virtual void Fixed_Update() { Leave_Hook(Hook::Fixed_Update); }
  virtual void Update() { Leave_Hook(Hook::Update); }
  virtual void Late_Update() { Leave_Hook(Hook::Late_Update); }
  // After every Late_Update, where cameras follow what moved: anything
  // placed on the screen through a camera's projection (markers, sights)
  // reads this frame's camera here, not the last one.
  virtual void After_Camera_Update() { Leave_Hook(Hook::After_Camera_Update); }
  virtual void On_Disable() {}
  virtual void On_Destroy() {}
  virtual void On_Application_Pause(bool paused) { (void)paused; }
  virtual void On_Application_Quit() {}

  enum class Hook : uint8_t { Fixed_Update = 1, Update = 2, Late_Update = 4, After_Camera_Update = 8 };
  // Takes this behaviour out of that hook's list for good: the hook is not
  // called again, even when the behaviour is enabled anew (a spent bullet
  // that lingers stops steering this way).
  void Leave_Hook(Hook hook) { unusedHooks |= static_cast<uint8_t>(hook); }

 private:
  friend class Scene;
  friend class Game_Object;
  friend struct Routine_Scheduler_Access;
  // The hooks left through Leave_Hook, as Hook bits.
  uint8_t unusedHooks = 0;
  // Started, enabled, awake, on an active object, nothing pending: the one flag
  // the frame's hook loops read, so they touch no other memory per behaviour.
  bool runnable = false;
  void Refresh_Runnable();
  bool enabled = true;
  bool awake = false;
  bool started = false;
  bool enableCalled = false;     // On_Enable ran and On_Disable has not since
  bool detached = false;         // leaving the scene: the hook lists drop it
  uint32_t routineEpoch = 0;     // bumped to end every routine of this behaviour
};

}  // namespace sortie
