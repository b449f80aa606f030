#pragma once
// `sortie --check-missions DIR`: every mission file of a folder read as the
// game reads the campaign. One line per file: "ok: ..." on standard output
// for a good one, its error line on standard error for a refused one. The
// exit code is 0 when every file is good, 1 when any is refused (or there
// is none to read), 2 for a bad command line.
#include <string>
#include <vector>

namespace sortie::runner {

bool Is_Check_Missions_Command(const std::vector<std::string>& args);
int Run_Check_Missions_Command(const std::vector<std::string>& args);

}  // namespace sortie::runner
