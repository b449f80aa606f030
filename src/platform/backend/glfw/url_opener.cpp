/*
 * Starts the opener as a child process without waiting for it, and keeps its pid in a list until a
 * later call finds it finished.
 */
#include "platform/backend/glfw/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

#include "platform/log/log.h"

extern char** environ;

namespace sortie::glfw {
namespace {
std::vector<pid_t>& Running() {
  static std::vector<pid_t> pids;
  return pids;
}
}  // namespace

bool Open_Url_Desktop(const std::string& url, const char* program) {
  Reap_Url_Openers();
  std::string programName = program;
  std::string address = url;
  char* argv[] = {programName.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself rather than setting errno.
  if (error != 0) {
    Log::Error(std::string("The browser could not be started (") + program + ": " + std::strerror(error) + ").");
    return false;
  }
  Running().push_back(pid);
  return true;
}

void Reap_Url_Openers() {
  auto& pids = Running();
  // waitpid gives 0 while the child runs; a pid (collected) or -1 (no such child) drops the entry.
  std::erase_if(pids, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace sortie::glfw
