/*
 * Starts a program with a web address as its argument, lets it run beside the game and collects it
 * later without blocking. Each child that starts goes on one list held by Running(), and a reap
 * takes it off once it has ended, turning its wait status into a log line if it failed. Opening
 * reaps first, but a child that ends after that stays on the list until the next reap. The list
 * has no lock, so these calls belong on one thread.
 */
#include "platform/backend/glfw/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstring>
#include <vector>

#include "platform/log/log.h"

extern char** environ;

namespace sortie::glfw {
namespace {

struct Running_Opener {
  pid_t pid;
  std::string program;
  std::string url;
};

std::vector<Running_Opener>& Running() {
  static std::vector<Running_Opener> openers;
  return openers;
}

// xdg-open's own exit codes, so the line says more than a number.
const char* Xdg_Open_Meaning(int code) {
  switch (code) {
    case 1: return "it did not understand its command line";
    case 2: return "it found nothing at the address";
    case 3: return "a program it needs is not installed";
    case 4: return "the browser it started failed";
    default: return nullptr;
  }
}

}  // namespace

std::string Opener_Exit_Problem(const std::string& program, int status) {
  if (WIFSIGNALED(status)) {
    const char* name = strsignal(WTERMSIG(status));
    return program + " was stopped by signal " + std::to_string(WTERMSIG(status)) + (name ? std::string(" (") + name + ")" : "");
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 0) return "";
  const int code = WEXITSTATUS(status);
  std::string text = program + " failed with exit code " + std::to_string(code);
  // Only xdg-open's codes have known meanings. "/usr/bin/xdg-open" with code 3 gives
  // "/usr/bin/xdg-open failed with exit code 3: a program it needs is not installed"; another
  // program gets the number alone.
  const bool isXdgOpen = program == "xdg-open" || program.ends_with("/xdg-open");
  if (const char* meaning = isXdgOpen ? Xdg_Open_Meaning(code) : nullptr) text += std::string(": ") + meaning;
  return text;
}

Url_Opening Open_Url_Desktop(const std::string& url, const char* program) {
  Reap_Url_Openers();
  // The argument vector wants writable char pointers, so both strings are copied first.
  std::string programName = program;
  std::string address = url;
  char* argv[] = {programName.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (error != 0)
    return Url_Opening::Failure(std::string(program) + " could not be started (" + std::strerror(error) +
                                (error == ENOENT ? "; is it installed?" : "") + ")");
  Running().push_back({pid, program, url});
  return true;
}

void Reap_Url_Openers() {
  std::erase_if(Running(), [](const Running_Opener& opener) {
    int status = 0;
    const pid_t done = waitpid(opener.pid, &status, WNOHANG);
    if (done == 0) return false;  // still running
    // The game went on when the opener started; its failure can only be told now.
    if (done == opener.pid) {
      const std::string problem = Opener_Exit_Problem(opener.program, status);
      if (!problem.empty()) Log::Warning("The link '" + opener.url + "' was not opened: " + problem + ".");
    }
    // This also drops an entry whose wait failed, since no later call could collect it.
    return true;
  });
}

size_t Running_Url_Openers() { return Running().size(); }

}  // namespace sortie::glfw
