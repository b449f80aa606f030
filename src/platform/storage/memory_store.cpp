/*
 * Keeps committed values in a map, with switches that make reads or writes fail.
 */
#include "platform/storage/memory_store.h"

namespace sortie {

Read_Result Memory_Store::Read(const std::string& key) {
  if (failReads) return {Read_Status::Failed, {}};
  auto found = values.find(key);
  if (found == values.end()) return {Read_Status::Absent, {}};
  return {Read_Status::Found, found->second};
}

bool Memory_Store::Write_All(const std::map<std::string, std::string>& staged) {
  // Refused before the loop, so a failed commit leaves values and commits untouched.
  if (failWrites) return false;
  for (const auto& [key, value] : staged) values[key] = value;
  ++commits;
  return true;
}

}  // namespace sortie
