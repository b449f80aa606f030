#pragma once
// `sortie --export-save FILE` and `sortie --import-save FILE` (each with an
// optional --data-dir DIR): the saved data of a data directory out to a file
// and back, for scripts and for moving a player's records by hand. One line
// says what happened; the exit code is 0 when it was done, 1 when it was
// refused or failed (nothing is changed then), 2 for a bad command line.
#include <string>
#include <vector>

namespace sortie::runner {

bool Is_Save_File_Command(const std::vector<std::string>& args);
int Run_Save_File_Command(const std::vector<std::string>& args);

}  // namespace sortie::runner
