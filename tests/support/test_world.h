#pragma once
// The test world: build a scene from a lambda, step frames, work the on-screen
// controls, read the log. Every game-wide static is reset before and after
// each test, and an error line that a test did not expect fails it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene.h"
#include "support/world_reset.h"

namespace sortie::test {

class Test_World {
 public:
  Test_World();
  ~Test_World();
  Test_World(const Test_World&) = delete;

  // Registers the scene under `name` and loads it at once.
  Scene& Load(std::function<void(Scene&)> build, std::string name = "Test_Scene");
  // Registers more scenes (for scene changes) without loading them.
  void Add_Scene(std::string name, std::function<void(Scene&)> build);
  Scene& scene() const;

  void Step(int frames = 1, double dt = 1.0 / 60.0);
  // Runs frames of dt until at least `seconds` of unscaled time have passed.
  void Advance_Seconds(double seconds, double dt = 1.0 / 60.0);

  // The on-screen controls, as a finger works them.
  void Press(const std::string& control);
  void Release(const std::string& control);
  void Set_Stick(float horizontal, float vertical);
  void Release_Stick();

  bool Log_Contains(std::string_view text) const;
  std::vector<std::string> Log_Lines() const;
  std::vector<std::string> Error_Lines() const;
  // Error lines from now on are part of the test, not a failure.
  void Expect_Errors() { errorsExpected = true; }

 private:
  bool errorsExpected = false;
};

}  // namespace sortie::test
