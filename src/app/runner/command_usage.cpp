/*
 * Holds the usage text of each way to start the program as plain strings, and joins them into the
 * full help. A mode's text is written once and used both alone and inside the full help, so a
 * changed option needs editing in one place here. Each text ends with its own newline, which lets
 * a caller print it without adding one.
 */
#include "app/runner/command_usage.h"

namespace sortie::runner {

std::string Headless_Usage() {
  return "usage: sortie --headless [--scene NAME] [--mission FILE.json] [--frames N | --seconds S] [--dt SECONDS]\n"
         "                        [--seed N] [--input FILE] [--trace FILE|-] [--lang en|ja] [--data-dir DIR]\n"
         "                        [--novice] [--bot hunt|dive]\n";
}

std::string Window_Usage() {
  return "usage: sortie [--scene NAME] [--mission FILE.json] [--size WxH] [--fullscreen] [--novice] [--lang en|ja]\n"
         "              [--data-dir DIR] [--input FILE]\n";
}

std::string Screenshot_Usage() {
  return "usage: sortie --screenshot FILE.png [--scene NAME] [--seconds S] [--size WxH] [--render-scale F]\n"
         "                            [--input FILE] [--novice] [--lang en|ja] [--data-dir DIR]\n";
}

std::string Save_File_Usage() {
  return "usage: sortie --export-save FILE [--data-dir DIR]\n"
         "       sortie --import-save FILE [--data-dir DIR]\n";
}

std::string Check_Missions_Usage() { return "usage: sortie --check-missions DIR\n"; }

std::string Full_Usage() {
  // Neighbouring literals merge before any + is applied, so each + has a std::string on one side;
  // two bare literals joined by + would not compile. The headings start with a newline to leave a
  // blank line after the previous usage text.
  return "Sortie, an arcade flight-combat game.\n\n"
         "The game in a window (with no display: the headless runner, with the options it takes):\n" +
         Window_Usage() +
         "\nAny scene at a fixed frame step, scripted input in, a trace of every frame out:\n" + Headless_Usage() +
         "\nA picture of a scene after some seconds of it:\n" + Screenshot_Usage() +
         "\nThe saved records out to a file, or a file's records in place of them:\n" + Save_File_Usage() +
         "\nEvery mission file of a folder checked, one line a file (exit 0: all good, 1: some refused):\n" +
         Check_Missions_Usage() + "\nThis text:\n"
         "usage: sortie --help | -h\n";
}

}  // namespace sortie::runner
