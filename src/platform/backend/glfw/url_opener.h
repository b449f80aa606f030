#pragma once
// Opening a web address on the desktop: `xdg-open` is started with the
// address as one argument of its argument vector, never through a shell, so
// no character of the address can run a command.
#include <string>

namespace sortie::glfw {

// Starts the opener program (xdg-open unless a test names another) with the
// address; true when it started. The address is checked by Application::Open_URL.
bool Open_Url_Desktop(const std::string& url, const char* program = "xdg-open");
// Collects openers that have finished, so none is left behind as a zombie.
void Reap_Url_Openers();

}  // namespace sortie::glfw
