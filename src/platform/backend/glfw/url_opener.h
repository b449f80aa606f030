#pragma once
// Opening a web address on the desktop: `xdg-open` is started with the
// address as one argument of its argument vector, never through a shell, so
// no character of the address can run a command.
#include <string>

#include "platform/system/application.h"

namespace sortie::glfw {

// Starts the opener program (xdg-open unless a test names another) with the
// address; Opened once it runs, else Failed saying why it could not start.
// The address is checked by Application::Open_URL.
Url_Opening Open_Url_Desktop(const std::string& url, const char* program = "xdg-open");
// Collects openers that have finished, so none is left behind as a zombie,
// and logs a warning for each that failed (its exit code, or the signal).
void Reap_Url_Openers();
// Openers started and not yet collected.
size_t Running_Url_Openers();

// What a finished opener's wait status says went wrong; empty for success.
std::string Opener_Exit_Problem(const std::string& program, int status);

}  // namespace sortie::glfw
