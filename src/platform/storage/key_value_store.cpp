/*
 * Puts a staging list in front of the backend: new values gather in `staged`, Get looks there
 * before asking the backend's Read, and Commit hands the whole list to Write_All.
 */
#include "platform/storage/key_value_store.h"

#include <algorithm>

namespace sortie {

Read_Result Key_Value_Store::Get(const std::string& key) {
  auto found = std::find_if(staged.begin(), staged.end(), [&](const Staged_Value& s) { return s.key == key; });
  if (found != staged.end()) return {Read_Status::Found, found->value};
  return Read(key);
}

void Key_Value_Store::Set(const std::string& key, std::string value) { Stage(key, std::move(value), false); }

void Key_Value_Store::Set_Bytes(const std::string& key, std::string bytes) { Stage(key, std::move(bytes), true); }

void Key_Value_Store::Stage(const std::string& key, std::string value, bool isBytes) {
  auto found = std::find_if(staged.begin(), staged.end(), [&](const Staged_Value& s) { return s.key == key; });
  if (found == staged.end()) {
    staged.push_back({key, std::move(value), isBytes});
    return;
  }
  // Overwriting in place keeps the key's first position: setting a, b and then a again still
  // writes a before b.
  found->value = std::move(value);
  found->isBytes = isBytes;
}

bool Key_Value_Store::Commit() {
  if (staged.empty()) return true;
  const bool written = Write_All(staged);
  // Dropped after a failed write too, so a caller who wants to retry must set the values again.
  staged.clear();
  return written;
}

}  // namespace sortie
