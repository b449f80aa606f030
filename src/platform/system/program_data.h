#pragma once
// The program's own read-only files (its window icons): share/sortie under
// the install prefix, found from where the running program is, so a package
// unpacked anywhere still finds them. A build tree keeps the same folder
// beside the program it builds.
#include <filesystem>
#include <string>

namespace sortie {

class Program_Data {
 public:
  // The folder, looked up once from the running program; empty when there is
  // none (the program then runs without what it would have read there).
  static const std::string& Directory();

  // For a program at `program`: <its folder>/../share/sortie when that is a
  // folder (an installed program in <prefix>/bin), else <its folder>/share/sortie
  // (a build tree), else empty.
  static std::string Find_For(const std::filesystem::path& program);

  // The running program's file as the system knows it (/proc/self/exe);
  // empty where the system does not say.
  static std::filesystem::path Running_Program();
};

}  // namespace sortie
