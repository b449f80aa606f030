/*
 * Turns a window rectangle into JSON text and back, and fits a remembered rectangle to the screens
 * there are now. Parse bounds the numbers it lets through, which keeps the edge sums in Fit well
 * inside an int. Fit works without state: it drops tiny screens, picks the one showing most of the
 * window, then shrinks and shifts the window onto it.
 */
#include "platform/system/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace sortie {
namespace {

// Screen coordinates far beyond any desktop are not a place a window was.
constexpr int64_t kFar = 1 << 20;

// The range is tested in 64 bits before the value is narrowed to int. A number written as 3.0 is a
// float to the parser and is refused.
std::optional<int> Whole(const nlohmann::json& object, const char* name, int64_t low, int64_t high) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  const int64_t v = it->get<int64_t>();
  if (v < low || v > high) return std::nullopt;
  return int(v);
}

int64_t Overlap(int64_t a0, int64_t a1, int64_t b0, int64_t b1) { return std::max<int64_t>(0, std::min(a1, b1) - std::max(a0, b0)); }

}  // namespace

std::string Window_Placement::To_Text(const Window_Rect& r) {
  nlohmann::ordered_json j;
  j["x"] = r.x;
  j["y"] = r.y;
  j["width"] = r.width;
  j["height"] = r.height;
  return j.dump();
}

std::optional<Window_Rect> Window_Placement::Parse(std::string_view text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // Exactly four members, together with the four look-ups below, rules out extra names.
  if (j.is_discarded() || !j.is_object() || j.size() != 4) return std::nullopt;
  const auto x = Whole(j, "x", -kFar, kFar), y = Whole(j, "y", -kFar, kFar);
  const auto w = Whole(j, "width", kMin_Size, kMax_Size), h = Whole(j, "height", kMin_Size, kMax_Size);
  if (!x || !y || !w || !h) return std::nullopt;
  return Window_Rect{*x, *y, *w, *h};
}

std::optional<Window_Placement::Fitted> Window_Placement::Fit(const Window_Rect& saved,
                                                              const std::vector<Window_Rect>& screens) {
  // Screens too small to hold the smallest window are not screens to fit to.
  std::vector<Window_Rect> usable;
  for (const Window_Rect& s : screens)
    if (s.width >= kMin_Size && s.height >= kMin_Size) usable.push_back(s);
  if (usable.empty()) return std::nullopt;

  const Window_Rect* best = nullptr;
  int64_t bestArea = 0;
  for (const Window_Rect& s : usable) {
    const int64_t seenW = Overlap(saved.x, int64_t(saved.x) + saved.width, s.x, int64_t(s.x) + s.width);
    const int64_t seenH = Overlap(saved.y, int64_t(saved.y) + saved.height, s.y, int64_t(s.y) + s.height);
    // A window narrower than the grab size must show its whole width: one 40 wide needs 40, not
    // 64.
    if (seenW < std::min(saved.width, kGrab_Width) || seenH < std::min(saved.height, kGrab_Height)) continue;
    const int64_t area = seenW * seenH;
    // Only a larger area replaces the choice, so on a tie the earlier screen stays.
    if (!best || area > bestArea) best = &s, bestArea = area;
  }

  Fitted fitted;
  const Window_Rect& screen = best ? *best : usable.front();
  fitted.width = std::min(saved.width, screen.width);
  fitted.height = std::min(saved.height, screen.height);
  if (best) {
    // The width was shrunk first, so the upper bound cannot fall below the lower. With x 1800 and
    // width 400 on a screen from 0 to 1920, x becomes 1520.
    fitted.x = std::clamp(saved.x, screen.x, screen.x + screen.width - fitted.width);
    fitted.y = std::clamp(saved.y, screen.y, screen.y + screen.height - fitted.height);
  }
  return fitted;
}

}  // namespace sortie
