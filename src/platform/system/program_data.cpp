/*
 * Finds the program's data folder from where its executable lies: Running_Program names the file,
 * Find_For tests the two places beside it, and Directory keeps the answer.
 */
#include "platform/system/program_data.h"

#include <system_error>

namespace sortie {
namespace {
namespace fs = std::filesystem;

bool Is_Folder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}
}  // namespace

std::string Program_Data::Find_For(const fs::path& program) {
  if (program.empty()) return {};
  std::error_code ec;
  // A program started through a symbolic link (/usr/games/sortie -> ../bin/sortie)
  // looks beside the file the link names.
  fs::path real = fs::canonical(program, ec);
  // canonical fails for a file that is not there; the path is then only made absolute, with its
  // links not followed.
  if (ec) real = fs::absolute(program, ec);
  if (ec) return {};
  const fs::path folder = real.parent_path();
  // For /opt/x/bin/sortie this tries /opt/x/share/sortie, then /opt/x/bin/share/sortie.
  for (const fs::path& candidate : {folder.parent_path() / "share" / "sortie", folder / "share" / "sortie"}) {
    if (Is_Folder(candidate)) return candidate.lexically_normal().string();
  }
  return {};
}

fs::path Program_Data::Running_Program() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

const std::string& Program_Data::Directory() {
  // An empty answer is kept as well, so a folder made later goes unnoticed.
  static const std::string directory = Find_For(Running_Program());
  return directory;
}

}  // namespace sortie
