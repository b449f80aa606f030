/*
 * Keeps committed values in a map and acts out a broken or full device when its public fields say
 * so.
 */
#include "platform/storage/memory_store.h"

namespace sortie {

Read_Result Memory_Store::Read(const std::string& key) {
  if (failReads) return {Read_Status::Failed, {}};
  auto found = values.find(key);
  if (found == values.end()) return {Read_Status::Absent, {}};
  return {Read_Status::Found, found->second};
}

size_t Memory_Store::Stored_Bytes() const {
  size_t total = 0;
  for (const auto& [key, value] : values) total += key.size() + value.size();
  return total;
}

bool Memory_Store::Write_All(const std::vector<Staged_Value>& staged) {
  if (failWrites) return false;
  for (const Staged_Value& s : staged) {
    if (quota) {
      auto old = values.find(s.key);
      // A replaced pair gives its bytes back: with a quota of 10 and "a" holding 4 bytes (5 with
      // the key), a 9-byte value needs 5 - 5 + 1 + 9 = 10 and still fits.
      const size_t freed = old == values.end() ? 0 : s.key.size() + old->second.size();
      if (Stored_Bytes() - freed + s.key.size() + s.value.size() > *quota) return false;
    }
    values[s.key] = s.value;
    if (s.isBytes) {
      byteKeys.insert(s.key);
    } else {
      byteKeys.erase(s.key);
    }
  }
  ++commits;
  return true;
}

}  // namespace sortie
