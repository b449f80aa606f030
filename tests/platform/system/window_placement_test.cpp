/*
 * Checks how a window's place is stored and restored. Parse turns JSON text into a rectangle or
 * nothing, To_Text writes text that Parse accepts, and Fit sets a saved rectangle against the
 * screens present now. Fit returns a size with an optional position, or nothing when no usable
 * screen exists. Tables drive Parse and Fit, and a round trip ties To_Text to Parse.
 */
#include "platform/system/window_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace sortie {
namespace {

using Placement = Window_Placement;

struct Parse_Case {
  const char* what;
  const char* text;
  std::optional<Window_Rect> expected;
};

class Window_Placement_Parse_Test : public testing::TestWithParam<Parse_Case> {};

TEST_P(Window_Placement_Parse_Test, Reads_Only_A_Whole_Placement) {
  const auto got = Placement::Parse(GetParam().text);
  // Compares presence first and stops on a mismatch, so the dereferences below never touch an
  // empty optional.
  ASSERT_EQ(got.has_value(), GetParam().expected.has_value()) << GetParam().text;
  if (got) {
    EXPECT_EQ(*got, *GetParam().expected);
  }
}

// A placement needs exactly the four fields, as whole numbers in any order. Sizes run from 16 to
// 8192 with both ends allowed, so 15 and 8193 fail. Positions may be negative, as on a screen left
// of the main one, but 2000000 is refused although it fits an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, Window_Placement_Parse_Test,
    testing::Values(
        Parse_Case{"plain", R"({"x":100,"y":50,"width":1280,"height":720})", Window_Rect{100, 50, 1280, 720}},
        Parse_Case{"any order and spaces", R"( {"height": 600, "width": 800, "y": -20, "x": -1900} )",
                   Window_Rect{-1900, -20, 800, 600}},
        Parse_Case{"smallest and largest size", R"({"x":0,"y":0,"width":16,"height":8192})", Window_Rect{0, 0, 16, 8192}},
        Parse_Case{"empty", "", std::nullopt},
        Parse_Case{"not json", "1280x720+100+50", std::nullopt},
        Parse_Case{"cut short", R"({"x":100,"y":50,"width":1280,"hei)", std::nullopt},
        Parse_Case{"an array", "[100,50,1280,720]", std::nullopt},
        Parse_Case{"a field missing", R"({"x":100,"y":50,"width":1280})", std::nullopt},
        Parse_Case{"a field more", R"({"x":1,"y":2,"width":300,"height":200,"maximised":true})", std::nullopt},
        Parse_Case{"a fraction", R"({"x":1.5,"y":2,"width":300,"height":200})", std::nullopt},
        Parse_Case{"a number as text", R"({"x":"1","y":2,"width":300,"height":200})", std::nullopt},
        Parse_Case{"too small", R"({"x":0,"y":0,"width":15,"height":200})", std::nullopt},
        Parse_Case{"too large", R"({"x":0,"y":0,"width":300,"height":8193})", std::nullopt},
        Parse_Case{"zero size", R"({"x":0,"y":0,"width":0,"height":0})", std::nullopt},
        Parse_Case{"beyond any int", R"({"x":99999999999,"y":0,"width":300,"height":200})", std::nullopt},
        Parse_Case{"far off", R"({"x":2000000,"y":0,"width":300,"height":200})", std::nullopt}),
    test::Case_Named_By<&Parse_Case::what>());

TEST(Window_Placement_Test, The_Written_Text_Reads_Back) {
  // The sizes include both limits, 16 and 8192, and one position is negative, so text written at
  // the edges must still pass Parse's own checks.
  for (const Window_Rect& r : {Window_Rect{0, 0, 16, 16}, Window_Rect{-1920, -40, 1920, 1080}, Window_Rect{3000, 200, 8192, 16}}) {
    const auto back = Placement::Parse(Placement::To_Text(r));
    ASSERT_TRUE(back) << Placement::To_Text(r);
    EXPECT_EQ(*back, r);
  }
}

// Two screens side by side, the left one with a panel along its top.
const std::vector<Window_Rect> kScreens = {{0, 30, 1920, 1050}, {1920, 0, 2560, 1440}};

struct Fit_Case {
  const char* what;
  Window_Rect saved;
  std::vector<Window_Rect> screens;
  std::optional<Placement::Fitted> expected;
};

class Window_Placement_Fit_Test : public testing::TestWithParam<Fit_Case> {};

TEST_P(Window_Placement_Fit_Test, Keeps_The_Window_Where_It_Can_Be_Seen) {
  const Fit_Case& c = GetParam();
  const auto got = Placement::Fit(c.saved, c.screens);
  ASSERT_EQ(got.has_value(), c.expected.has_value());
  if (!got) return;
  EXPECT_EQ(got->width, c.expected->width);
  EXPECT_EQ(got->height, c.expected->height);
  // Position is compared as an optional: an unset value equals only another unset one, so a place
  // given where none was expected fails.
  EXPECT_EQ(got->x, c.expected->x);
  EXPECT_EQ(got->y, c.expected->y);
}

// Screens span x 0 to 1920 and 1920 to 4480. A window at 1500 has 420 columns on the first and 860
// on the second, so it moves to 1920. One at 4000 is pulled back to 4480 - 1280 = 3200. The corner
// case ends at y -690 + 720 = 30, where the first work area only begins, so the second takes it.
// The sliver shows -1260 + 1280 = 20 columns and loses its position. With no screen left under it,
// 2400x1300 shrinks to the first screen's 1920x1050.
INSTANTIATE_TEST_SUITE_P(
    Screens, Window_Placement_Fit_Test,
    testing::Values(
        Fit_Case{"inside the first screen", {100, 100, 1280, 720}, kScreens, Placement::Fitted{1280, 720, 100, 100}},
        Fit_Case{"inside the second screen", {2000, 100, 1280, 720}, kScreens, Placement::Fitted{1280, 720, 2000, 100}},
        // Under the panel: moved down onto the work area.
        Fit_Case{"under the panel", {100, 0, 1280, 720}, kScreens, Placement::Fitted{1280, 720, 100, 30}},
        // Mostly on the second screen: goes there, whole.
        Fit_Case{"across both screens", {1500, 100, 1280, 720}, kScreens, Placement::Fitted{1280, 720, 1920, 100}},
        // Hanging off the right edge, still grabbable: pulled fully on.
        Fit_Case{"half off the right edge", {4000, 100, 1280, 720}, kScreens, Placement::Fitted{1280, 720, 3200, 100}},
        // Taller than the first screen's work area: shrunk to it.
        Fit_Case{"taller than the screen", {0, 30, 1600, 1200}, kScreens, Placement::Fitted{1600, 1050, 0, 30}},
        // A screen that is gone: the size stays (shrunk), the place is the window system's.
        Fit_Case{"on an unplugged screen", {5000, 100, 2400, 1300}, kScreens,
                 Placement::Fitted{1920, 1050, std::nullopt, std::nullopt}},
        Fit_Case{"a corner on the screen", {1880, -690, 1280, 720}, kScreens, Placement::Fitted{1280, 720, 1920, 0}},
        Fit_Case{"above every screen", {100, -800, 1280, 720}, kScreens, Placement::Fitted{1280, 720, std::nullopt, std::nullopt}},
        // Only a sliver of it on the screen: too little to find and grab.
        Fit_Case{"a sliver on the left", {-1260, 100, 1280, 720}, kScreens,
                 Placement::Fitted{1280, 720, std::nullopt, std::nullopt}},
        Fit_Case{"no screens", {100, 100, 1280, 720}, {}, std::nullopt},
        Fit_Case{"only an empty screen", {100, 100, 1280, 720}, {{0, 0, 0, 0}}, std::nullopt}),
    test::Case_Named_By<&Fit_Case::what>());

}  // namespace
}  // namespace sortie
