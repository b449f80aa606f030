#pragma once
// What `sortie --help` prints: every way the program can be started. Kept in
// one place so each mode's error message shows the same lines.
#include <string>

namespace sortie::runner {

// "usage: sortie --headless ..." (with its continuation lines and a newline).
std::string Headless_Usage();
// The window's and the screenshot command's usage.
std::string Window_Usage();
std::string Screenshot_Usage();
std::string Save_File_Usage();
std::string Check_Missions_Usage();
// Every mode, with a line on what each does.
std::string Full_Usage();

}  // namespace sortie::runner
