// The frame counter starts hidden, and a player's own choice still loads:
// saves written before the counter went off by default keep their value.
#include <gtest/gtest.h>

#include <string>

#include "game/core/saved_data.h"
#include "support/case_name.h"

namespace sortie {
namespace {

// The members are a bare JSON fragment without the braces around it, which the test adds.
struct Saved_Fps_Case {
  const char* what;
  std::string optionsMembers;  // inside "Saved_Option_Data"
  bool shown;
};

class Saved_Frame_Counter : public ::testing::TestWithParam<Saved_Fps_Case> {};

// A missing member and a null one both leave the default, off, while a saved true or false is
// taken as it is.
TEST_P(Saved_Frame_Counter, Reads_As_Saved_Or_Off_When_Missing) {
  const Saved_Fps_Case& c = GetParam();
  // For the null case the text becomes {"Saved_Option_Data":{"Enable_FPS":null}}.
  const Saved_Data_Reading reading = Read_Saved_Data(R"({"Saved_Option_Data":{)" + c.optionsMembers + "}}");
  ASSERT_TRUE(reading.ok) << reading.problem;
  EXPECT_EQ(reading.data.Saved_Option_Data.Enable_FPS, c.shown);
  EXPECT_EQ(reading.data.Saved_Option_Data.Enable_Radar, true) << "the other options keep their own defaults";
}

// The case names contain spaces, which test names may not have, so they go through the naming
// helper.
INSTANTIATE_TEST_SUITE_P(
    Options, Saved_Frame_Counter,
    ::testing::Values(Saved_Fps_Case{"no member", R"("Rendering_Index":2)", false},
                      Saved_Fps_Case{"null member", R"("Enable_FPS":null)", false},
                      Saved_Fps_Case{"saved on by an older build", R"("Rendering_Index":1,"Enable_FPS":true)", true},
                      Saved_Fps_Case{"saved off", R"("Enable_FPS":false)", false}),
    test::Case_Named_By<&Saved_Fps_Case::what>{});

// The default is written out and not left to be implied, so a fresh save still reads as off if the
// default should change later.
TEST(Frame_Counter_Default, A_Fresh_Game_Hides_It_And_Writes_That_Down) {
  EXPECT_FALSE(Option_Data{}.Enable_FPS);
  const std::string text = Write_Saved_Data(Saved_Data{});
  EXPECT_NE(text.find(R"("Enable_FPS":false)"), std::string::npos) << text;
}

}  // namespace
}  // namespace sortie
