#include "platform/system/device.h"

#include <cstdlib>

namespace sortie {
namespace {

// The first locale variable that is set decides, as the C library does for
// messages: LC_ALL over LC_MESSAGES over LANG.
System_Language Language_From_Environment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return Device::Language_From_Tag(value);
  }
  return System_Language::Other;
}

struct Device_State {
  std::optional<System_Language> overridden;
  Device::Language_Source source = &Language_From_Environment;
};
Device_State& S() {
  static Device_State state;
  return state;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

System_Language Device::Language() {
  const Device_State& s = S();
  if (s.overridden) return *s.overridden;
  return s.source();
}

void Device::Override_Language(std::optional<System_Language> language) { S().overridden = language; }

System_Language Device::Language_From_Tag(const std::string& tag) {
  // Only the primary language decides: "ja_JP.UTF-8", "ja-JP" and "JA" are all
  // Japanese, while "jav" (Javanese) is not.
  std::string primary;
  for (char c : tag) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    primary += Lower(c);
  }
  if (primary == "ja") return System_Language::Japanese;
  if (primary == "en") return System_Language::English;
  return System_Language::Other;
}

void Device::Set_Language_Source(Language_Source source) {
  S().source = source ? source : &Language_From_Environment;
}

}  // namespace sortie
