#pragma once
// What the game may ask of the device.
#include <optional>
#include <string>

namespace sortie {

enum class System_Language { English, Japanese, Other };

class Device {
 public:
  // The device's language: the locale environment on the desktop, the
  // browser's language on the web, or the override (runner --lang, tests).
  static System_Language Language();
  static void Override_Language(std::optional<System_Language> language);
  // Maps a locale or language tag ("ja_JP.UTF-8", "ja-JP", "en") to a language.
  static System_Language Language_From_Tag(const std::string& tag);
  // The platform's own reading of the language; the web backend replaces it.
  using Language_Source = System_Language (*)();
  static void Set_Language_Source(Language_Source source);
};

}  // namespace sortie
