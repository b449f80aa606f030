#pragma once
// Where the desktop window was and how big, kept between runs. The text is
// what the options' store holds; a value that cannot be read, or a window
// that would open where no screen shows it, is never used as it stands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sortie {

struct Window_Rect {
  int x = 0, y = 0;  // top-left of the window's content, in the window system's screen units
  int width = 0, height = 0;
  bool operator==(const Window_Rect&) const = default;
};

struct Window_Placement {
  static constexpr const char* kStore_Key = "Window_Placement";
  static constexpr int kMin_Size = 16;    // the same bounds as --size
  static constexpr int kMax_Size = 8192;
  // How much of the window must lie on a screen for the window to count as
  // on it: enough for a player to find it and drag it back.
  static constexpr int kGrab_Width = 64;
  static constexpr int kGrab_Height = 24;

  // {"x":..,"y":..,"width":..,"height":..}
  static std::string To_Text(const Window_Rect& rect);
  // Null unless the text is exactly such an object of whole numbers with a
  // size inside the bounds (a hand-edited or damaged value is dropped).
  static std::optional<Window_Rect> Parse(std::string_view text);

  struct Fitted {
    int width = 0, height = 0;
    std::optional<int> x, y;  // none: let the window system place it
  };
  // `saved` on the screens there are now (their work areas): on the screen
  // that shows most of it, shrunk to that screen and moved fully onto it;
  // when no screen shows enough of it, the size alone, shrunk to the first
  // screen. Null without screens.
  static std::optional<Fitted> Fit(const Window_Rect& saved, const std::vector<Window_Rect>& screens);
};

}  // namespace sortie
