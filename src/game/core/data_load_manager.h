#pragma once
// The loading scene's component: before the first frame it reads the saved
// data into the game-wide state and opens the next scene of the build list.
#include <string>
#include <vector>

#include "platform/object/component.h"

namespace sortie {

struct Saved_Data;

class Data_Load_Manager_CS : public Behaviour {
 public:
  void Start() override;

  // Reads "Saved_Data" into General_Settings_CS, once a run: later calls keep
  // the records in memory, which are newer than the device's. A text that
  // does not read keeps the defaults and is kept aside by the next save.
  static void Load();
  // Puts a document that has been read and brought into range in force, as
  // Load does with the store's: options, score, and both record maps.
  static void Use(Saved_Data data);
  // The one warning line for values a range changed; nothing when none did.
  static void Warn_Of_Clamped(const std::vector<std::string>& changes);
  // The scene after this one in the build list, whatever Load found.
  void Open_Next_Scene();
};

}  // namespace sortie
