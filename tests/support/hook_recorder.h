#pragma once
// A behaviour that writes "<hook> <object>" for every hook it gets, so tests
// compare what happened with an expected table.
#include <string>
#include <vector>

#include "platform/object/game_object.h"

namespace sortie::test {

inline std::vector<std::string>& Recorded() {
  static std::vector<std::string> log;
  return log;
}

class Hook_Recorder : public Behaviour {
 public:
  void Awake() override { Note("Awake"); }
  void On_Enable() override { Note("On_Enable"); }
  void Start() override { Note("Start"); }
  void Fixed_Update() override { Note("Fixed_Update"); }
  void Update() override { Note("Update"); }
  void Late_Update() override { Note("Late_Update"); }
  void On_Disable() override { Note("On_Disable"); }
  void On_Destroy() override { Note("On_Destroy"); }
  void On_Application_Pause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void On_Application_Quit() override { Note("Quit"); }

 protected:
  void Note(const std::string& hook) { Recorded().push_back(hook + " " + gameObject().name); }
};

}  // namespace sortie::test
