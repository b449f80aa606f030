#include "platform/storage/storage_location.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define SORTIE_HAS_ACCESS 1
#endif

#include "platform/storage/memory_store.h"

namespace sortie {
namespace {
struct Location_State {
  std::string directory;
  Storage_Location::Store_Opener opener;
  std::unique_ptr<Key_Value_Store> store;
};

Location_State& State() {
  static Location_State state;
  return state;
}
}  // namespace

std::string Storage_Location::Data_Directory() {
  if (!State().directory.empty()) return State().directory;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/sortie";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/sortie";
  return "sortie-data";
}

void Storage_Location::Set_Data_Directory(std::string directory) {
  Close_Store();
  State().directory = std::move(directory);
}

std::string Storage_Location::Check_Data_Directory(const std::string& directory) {
  namespace fs = std::filesystem;
  // A directory not made yet is judged by the nearest part of its path that
  // is there: the first save makes the rest under it, so it must be a
  // directory we may write, and never a file ("/etc/passwd/x").
  fs::path there = directory;
  bool made = true;
  for (;;) {
    std::error_code ec;
    const fs::file_status status = fs::status(there, ec);
    if (status.type() == fs::file_type::not_found) {
      made = false;
      const fs::path up = there.parent_path();
      if (up.empty() || up == there) return {};  // a relative path in the working directory, judged when saving
      there = up;
      continue;
    }
    if (ec) return "cannot look at the data directory '" + directory + "': " + ec.message();
    const std::string part = there.string();
    if (status.type() != fs::file_type::directory)
      return made ? "the data directory '" + directory + "' is not a directory"
                  : "the data directory '" + directory + "' cannot be made: '" + part + "' is not a directory";
#if SORTIE_HAS_ACCESS
    if (access(part.c_str(), W_OK | X_OK) != 0)
      return made ? "the data directory '" + directory + "' is not writable"
                  : "the data directory '" + directory + "' cannot be made: '" + part + "' is not writable";
#endif
    return {};
  }
}

void Storage_Location::Set_Store_Opener(Store_Opener opener) {
  Close_Store();
  State().opener = std::move(opener);
}

// The reference belongs to the shared state and dangles once Close_Store, Reset or either setter
// has run.
Key_Value_Store& Storage_Location::Store() {
  Location_State& s = State();
  if (!s.store) {
    if (s.opener) s.store = s.opener(Data_Directory());
    // Reached without an opener and also when the opener gives null, so there is a store to return
    // in both cases.
    if (!s.store) s.store = std::make_unique<Memory_Store>();
  }
  return *s.store;
}

void Storage_Location::Close_Store() { State().store.reset(); }

void Storage_Location::Reset() {
  Close_Store();
  State().opener = {};
  State().directory.clear();
}

}  // namespace sortie
