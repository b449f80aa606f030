/*
 * Lays staged writes over a backend's Read and Write_All, so Get sees a new value before Commit
 * stores it.
 */
#include "platform/storage/key_value_store.h"

namespace sortie {

Read_Result Key_Value_Store::Get(const std::string& key) {
  if (auto found = staged.find(key); found != staged.end()) return {Read_Status::Found, found->second};
  return Read(key);
}

void Key_Value_Store::Set(const std::string& key, std::string value) { staged[key] = std::move(value); }

bool Key_Value_Store::Commit() {
  if (staged.empty()) return true;
  const bool written = Write_All(staged);
  // Cleared only after Write_All, which reads this same map.
  staged.clear();
  return written;
}

}  // namespace sortie
