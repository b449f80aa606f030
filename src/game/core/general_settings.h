#pragma once
// Everything that outlives a scene: the Japanese switch, the records, what
// the player picked in the menu and the flags of the flight buttons. Static
// only; there is no instance.
//
// The loading scene replaces the records and maps whole when a save is found,
// so reach them through these fields each time and never keep a reference to
// a record across a scene change.
#include <optional>
#include <string>

#include "game/core/ordered_map.h"
#include "game/core/records.h"
#include "game/core/unknown_members.h"

namespace sortie {

class General_Settings_CS {
 public:
  General_Settings_CS() = delete;

  static inline bool Use_Japanese = true;
  static inline Option_Data Current_Option_Data;
  static inline Score_Record Current_Score_Record;
  static inline Ordered_Map<std::string, Scene_Record> Scene_Record_Dic;
  static inline Ordered_Map<std::string, Player_Record> Player_Record_Dic;

  static inline int Selected_Scene_Index = 0;
  static inline std::string Selected_Scene_Name;
  static inline int Selected_Player_Index = 0;
  static inline std::string Selected_Player_Name;

  // Set and cleared by the on-screen controls; not saved.
  static inline bool IsFireButtonPressing = false;
  static inline bool IsBoostButtonPressing = false;
  static inline bool IsZoomButtonPressing = false;
  static inline bool IsViewButtonPressing = false;
  static inline bool IsJoystickTouching = false;

  // Whether the saved data has been read in this run. Nothing is saved before,
  // so a scene opened first never writes defaults over the player's progress.
  static inline bool savedDataRead = false;
  // The novice mode asked for on the command line (or the page address):
  // on from the first frame, whatever the saved options say.
  static inline bool noviceModeForced = false;
  static void Force_Novice_Mode() {
    noviceModeForced = true;
    Current_Option_Data.Novice_Mode = true;
  }
  // A saved text that could not be read, kept aside by the next save.
  static inline std::optional<std::string> unreadableSavedData;
  // What the saved data held that this build does not know, written back by
  // every save.
  static inline Saved_Data_Unknowns savedDataUnknowns;

  // Japanese texts are used when the switch is on and the device speaks
  // Japanese. Asked again for every text, since the device language may change
  // while the game runs.
  static bool Is_Japanese();

  // The record under `key`, added with its defaults (and a log line saying so)
  // when there is none yet.
  static Scene_Record& Find_Or_Add_Scene_Record(const std::string& key);
  static Player_Record& Find_Or_Add_Player_Record(const std::string& key);

  // Back to the values of a program that has just started (tests).
  static void Reset();
};

}  // namespace sortie
