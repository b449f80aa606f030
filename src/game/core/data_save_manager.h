#pragma once
// Writes the saved data when the application goes to the background or
// quits; Save is there for anyone who changed the records (the result
// screen, the menus) to call at once.
#include <cstdint>
#include <string>

#include "platform/object/component.h"

namespace sortie {

class Data_Save_Manager_CS : public Behaviour {
 public:
  // A scene opened without the loading scene reads the saved data here,
  // before anything in it changes the records.
  void Awake() override;
  void On_Application_Pause(bool paused) override;
  void On_Application_Quit() override;

  // Writes the whole document from General_Settings_CS and commits it (with
  // an unreadable text found at load kept aside in the same commit, set
  // first). Refused until the saved data has been read in this run, and
  // when the text would be too large to read back. True once it is stored.
  static bool Save();
  // The text a save would write now.
  static std::string Current_Text();

  // The last text written and the frame it was written in (-1: none yet).
  static const std::string& Last_Saved_Text();
  static int64_t Last_Saved_Frame();
  // Saves that stored the records, and those that did not, in this run: what
  // shows them compares the counts with those it saw last.
  static int64_t Saves_Made();
  static int64_t Failed_Saves();
};

}  // namespace sortie
