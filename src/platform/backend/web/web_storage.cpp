#include "platform/backend/web/web_storage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/log/log.h"
#include "platform/storage/storage_location.h"

namespace sortie::web {
namespace {

// The text under the key (malloc'd), or null with *status 0 absent, -1 failed
// (storage switched off or blocked by the browser's privacy settings).
EM_JS(char*, Local_Storage_Get, (const char* key, int* status), {
  let value = null;
  try {
    value = window.localStorage.getItem(UTF8ToString(key));
  } catch (e) {
    HEAP32[status >> 2] = -1;
    return 0;
  }
  if (value === null) {
    // getItem gives null only for a missing key; a stored empty string goes on below and counts as
    // found.
    HEAP32[status >> 2] = 0;
    return 0;
  }
  HEAP32[status >> 2] = 1;
  const size = lengthBytesUTF8(value) + 1;
  const text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});

// 1 written; 0 refused (full, switched off).
EM_JS(int, Local_Storage_Set, (const char* key, const char* value, size_t size), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value, size));
    return 1;
  } catch (e) {
    return 0;
  }
});

}  // namespace

Read_Result Local_Storage_Store::Read(const std::string& key) {
  int status = 0;
  char* text = Local_Storage_Get((std::string(kPrefix) + key).c_str(), &status);
  if (status < 0) {
    // Logged once per store, though every failed read still returns Failed.
    if (!reportedRead) Log::Error("Saved data: this page may not use the browser's storage; the game runs on its defaults.");
    reportedRead = true;
    return {Read_Status::Failed, {}};
  }
  if (status == 0 || !text) return {Read_Status::Absent, {}};
  Read_Result result{Read_Status::Found, text};
  // The text was allocated with _malloc on the JavaScript side and is ours to free, once result
  // holds its own copy.
  std::free(text);
  return result;
}

// In the order the values were set, and no further than the first refusal:
// a copy kept aside is set first, so the text it keeps is never written over
// unless the copy was stored.
bool Local_Storage_Store::Write_All(const std::vector<Staged_Value>& values) {
  if (reportedRead) return false;
  for (const Staged_Value& s : values) {
    if (!Local_Storage_Set((std::string(kPrefix) + s.key).c_str(), s.value.data(), s.value.size())) {
      Log::Error("Saved data: the browser's storage refused '" + std::string(kPrefix) + s.key +
                 "' (full or switched off); the last save stays.");
      return false;
    }
  }
  return true;
}

void Install_Local_Storage() {
  // Each opening makes a new store, so reportedRead starts out false again.
  Storage_Location::Set_Store_Opener([](const std::string&) { return std::make_unique<Local_Storage_Store>(); });
}

}  // namespace sortie::web
