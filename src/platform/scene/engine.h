#pragma once
// The frame loop. The engine never owns the loop: app/ calls Run_Frame once a
// frame (the desktop loop, the browser's animation-frame callback or the
// headless runner), so the same engine runs natively and in the browser.
//
// One frame, in this order:
//   1. time advances (scaled = unscaled x time scale, capped at 1/3 s)
//   2. input: services turn backend events into pointer, key and stick events
//   3. fixed steps of 0.02 s scaled time: every Fixed_Update, then each
//      service's physics step with its contact and trigger callbacks
//   4. Start of behaviours not yet started, then every Update
//   5. routines resume
//   6. particle systems simulate and report collisions and trigger entries
//   7. every Late_Update (cameras follow here), then every After_Camera_Update
//   8. pending destructions, then a pending scene load
//   9. render (no service renders headless)

namespace sortie {

// An engine service that takes part in the frame (physics, particles, input,
// audio, rendering). Services register themselves once and live for the run.
class Frame_Service {
 public:
  virtual ~Frame_Service() = default;
  virtual void Poll_Input() {}
  virtual void Fixed_Step(float dt) { (void)dt; }
  virtual void Late_Simulate(float dt) { (void)dt; }  // step 6
  virtual void End_Frame() {}                         // after step 8
  // A scene is loading: the one before is gone and the new one's objects are
  // about to be built and woken. A service that keeps state from scene to
  // scene puts it back to where every scene starts, here, so no scene has to
  // remember to; the new objects may still change it as they wake.
  virtual void Scene_Loaded() {}
  // The engine is being reset (tests): drop all state.
  virtual void Reset() {}
};

class Engine {
 public:
  static void Run_Frame(double unscaledSeconds);
  static void Add_Service(Frame_Service& service);
  static void Remove_Service(Frame_Service& service);
  // Tells every service that a scene is loading (the scene manager calls it
  // between unloading the old scene and building the new one).
  static void Scene_Loaded();

  // Notifications from the platform, sent to every behaviour of the scene.
  static void Application_Pause(bool paused);
  static void Application_Quit();

  // Back to a just-started program: the scene, time, routines, log, services,
  // input and application settings are cleared; the scene registry stays.
  static void Reset();
};

}  // namespace sortie
