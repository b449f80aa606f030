#include "platform/storage/storage_location.h"

#include <cstdlib>

namespace sortie {
namespace {
std::string& Override() {
  static std::string directory;
  return directory;
}
}  // namespace

std::string Storage_Location::Data_Directory() {
  if (!Override().empty()) return Override();
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/sortie";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/sortie";
  return "sortie-data";
}

void Storage_Location::Set_Data_Directory(std::string directory) { Override() = std::move(directory); }
void Storage_Location::Reset() { Override().clear(); }

}  // namespace sortie
