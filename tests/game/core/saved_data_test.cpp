/*
 * Checks that saved data survives the trip to JSON text and back, and that unusable text is
 * refused as a whole. Most tests write a Saved_Data, read the text and compare both the records
 * and a second writing, so the text itself has to be stable. A table of malformed documents sets
 * out which faults are refused and which gaps are filled with defaults. The last part counts
 * record fields at compile time, so that a field left out of the save is noticed.
 */
#include "game/core/saved_data.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/case_name.h"

namespace sortie {
namespace {

// Order, spacing and the lack of line breaks all count, since the writer's output is compared with
// this as plain text. A new saved field or another default has to be entered here as well.
const std::string kFresh_Document =
    R"({"Saved_Option_Data":{"Rendering_Index":1,"Sea_Quality_Index":1,"Enable_Reticle":true,"Enable_Radar":true,)"
    R"("Invert_Pitch":false,"Novice_Mode":false,"Enable_BGM":true,"Enable_Sound":true,"Enable_FPS":false,)"
    R"("Difficulty_Index":1},)"
    R"("Saved_Score_Record":{"Total_Points":0,"Kills_Bomber":0,"Kills_Fighter":0,"Kills_Artillery":0,"Kills_Secret":0,)"
    R"("Kills_Battleship":0,"Kills_Destroyer":0,"Kills_PTBoat":0},)"
    R"("Saved_Scene_Names":[],"Saved_Scene_Records":[],"Saved_Player_Names":[],"Saved_Player_Records":[]})";

TEST(Saved_Data_Test, A_Fresh_Start_Writes_This_Exact_Text) {
  EXPECT_EQ(Write_Saved_Data(Saved_Data{}), kFresh_Document);
  const Saved_Data_Reading back = Read_Saved_Data(kFresh_Document);
  ASSERT_TRUE(back.ok) << back.problem;
  EXPECT_EQ(back.data, Saved_Data{});
}

// Builds a document from values that are hard to carry through text: integer and float limits,
// escapes, non-ASCII titles and an empty name.
Saved_Data Full_Document() {
  Saved_Data d;
  d.Saved_Option_Data.Novice_Mode = true;
  d.Saved_Option_Data.Rendering_Index = -2;
  d.Saved_Score_Record.Total_Points = 9'999'999;
  d.Saved_Score_Record.Kills_PTBoat = INT32_MIN;
  // Names out of alphabetical order: the map's order is what is kept.
  const float awkward[] = {0.1f, 1.0f / 3.0f, FLT_MAX, -FLT_MAX, 1e-45f, 16777217.0f, 99.99f, 123456.789f};
  // Names run from Mission_08 down to Mission_01, so a reader or writer that sorted them would be
  // caught.
  for (int i = 0; i < 8; ++i) {
    d.Saved_Scene_Names.push_back("Mission_0" + std::to_string(8 - i));
    Scene_Record r;
    r.Scene_Title = "Strike \"at\" dawn\\\n\t\x01";
    r.Scene_Title_JPN = "夜明けの攻撃";
    r.Is_Locked = i % 2 == 0;
    r.Hit_Rate = true;
    r.Cleared_Times = i * 1000;
    r.Best_Hit_Rate = awkward[i];
    // Walks the array backwards so that the two floats of a record differ. At i = 2 the hit rate
    // is FLT_MAX and the distance is -16777217.0f, which a float holds as -16777216.
    r.Best_Shot_Dist = -awkward[7 - i];
    d.Saved_Scene_Records.push_back(r);
  }
  d.Saved_Player_Names = {"Zero", "", "Alpha"};
  // The empty string is a valid name, and its default record must keep its place between the other
  // two.
  d.Saved_Player_Records = {Player_Record{"Zero", "零", 1, 2, 3}, Player_Record{}, Player_Record{"Alpha", "", 0, 0, 0}};
  return d;
}

TEST(Saved_Data_Test, Read_Back_And_Written_Again_Is_The_Same_Text_And_The_Same_Records) {
  const Saved_Data d = Full_Document();
  const std::string text = Write_Saved_Data(d);
  const Saved_Data_Reading back = Read_Saved_Data(text);
  ASSERT_TRUE(back.ok) << back.problem;
  EXPECT_EQ(back.data, d) << "every float reads back to the same 32-bit value";
  EXPECT_EQ(Write_Saved_Data(back.data), text);
  // Widened to double, 0.1f would print as 0.10000000149011612. The text must hold the short form
  // that still gives the same float.
  EXPECT_NE(text.find(R"("Best_Hit_Rate":0.1,)"), std::string::npos) << "the fewest digits that read back";
}

TEST(Saved_Data_Test, Values_Json_Cannot_Hold_Are_Written_As_Readable_Text) {
  Saved_Data d;
  d.Saved_Scene_Names = {"Bad\xff\xfe", "Nan", "Inf", "Minus_Zero"};
  // Names and records are parallel lists, so there has to be one record for each of the four
  // names.
  d.Saved_Scene_Records.resize(4);
  d.Saved_Scene_Records[1].Best_Hit_Rate = NAN;
  d.Saved_Scene_Records[2].Best_Hit_Rate = -INFINITY;
  d.Saved_Scene_Records[3].Best_Hit_Rate = -0.0f;
  const std::string text = Write_Saved_Data(d);
  const Saved_Data_Reading back = Read_Saved_Data(text);
  ASSERT_TRUE(back.ok) << back.problem << "\n" << text;
  // Each of the two bad bytes becomes a replacement character of its own, three bytes long in
  // UTF-8.
  EXPECT_EQ(back.data.Saved_Scene_Names[0], "Bad\xEF\xBF\xBD\xEF\xBF\xBD") << "bytes that are not UTF-8 become U+FFFD";
  EXPECT_EQ(back.data.Saved_Scene_Records[1].Best_Hit_Rate, 0.0f);
  // An infinity is held at the float limit with its sign kept, whereas NaN above becomes 0.
  EXPECT_EQ(back.data.Saved_Scene_Records[2].Best_Hit_Rate, -FLT_MAX);
  // The records cannot be compared with the originals, as the values were replaced. Equal text
  // shows that the replacements settle after one pass, and it covers the negative zero too.
  EXPECT_EQ(Write_Saved_Data(back.data), text);
}

struct Malformed_Case {
  const char* what;
  std::string text;
  bool readable;
  // Accepts anything by default. Rows that expect a refusal leave it out, because it is called
  // just for text that was read.
  std::function<bool(const Saved_Data&)> holds = [](const Saved_Data&) { return true; };
};

class Saved_Data_Malformed_Test : public testing::TestWithParam<Malformed_Case> {};

TEST_P(Saved_Data_Malformed_Test, Reads_Or_Refuses_As_A_Whole) {
  const Malformed_Case& c = GetParam();
  const Saved_Data_Reading r = Read_Saved_Data(c.text);
  EXPECT_EQ(r.ok, c.readable) << r.problem;
  if (r.ok) {
    EXPECT_TRUE(c.holds(r.data));
    // Holds for each readable row, even where the text had fewer records than names, so code may
    // use one index for both lists.
    EXPECT_EQ(r.data.Saved_Scene_Names.size(), r.data.Saved_Scene_Records.size());
    EXPECT_EQ(r.data.Saved_Player_Names.size(), r.data.Saved_Player_Records.size());
  } else {
    EXPECT_FALSE(r.problem.empty());
    EXPECT_EQ(r.data, Saved_Data{}) << "a refused text gives nothing but defaults";
  }
}

// Must stay below kFresh_Document: within one source file, such constants are initialised from top
// to bottom.
const std::string kHalf = kFresh_Document.substr(0, kFresh_Document.size() / 2);

// Null stands for a default in a record or a field, but a null name is refused. Missing records
// are filled in, while surplus records are refused because they have no name. The integer rows lie
// one step outside the 32-bit range, and 1e39 lies above the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, Saved_Data_Malformed_Test,
    testing::Values(
        Malformed_Case{"empty text", "", false}, Malformed_Case{"null", "null", false},
        Malformed_Case{"an array", "[]", false}, Malformed_Case{"cut in half", kHalf, false},
        Malformed_Case{"trailing bytes", "{} x", false},
        Malformed_Case{"bytes that are not UTF-8", "{\"Saved_Scene_Names\":[\"\xff\"]}", false},
        Malformed_Case{"member named twice", R"({"Saved_Option_Data":{},"Saved_Option_Data":{}})", false},
        Malformed_Case{"field named twice", R"({"Saved_Score_Record":{"Total_Points":1,"Total_Points":2}})", false},
        Malformed_Case{"an int as text", R"({"Saved_Option_Data":{"Rendering_Index":"1"}})", false},
        Malformed_Case{"an int with a fraction", R"({"Saved_Score_Record":{"Total_Points":1.5}})", false},
        Malformed_Case{"an int above int32", R"({"Saved_Score_Record":{"Total_Points":2147483648}})", false},
        Malformed_Case{"an int below int32", R"({"Saved_Score_Record":{"Total_Points":-2147483649}})", false},
        Malformed_Case{"a float beyond float", R"({"Saved_Scene_Names":["M"],"Saved_Scene_Records":[{"Best_Shot_Dist":1e39}]})", false},
        Malformed_Case{"a bool as a number", R"({"Saved_Option_Data":{"Enable_BGM":1}})", false},
        Malformed_Case{"a record that is a number", R"({"Saved_Scene_Names":["M"],"Saved_Scene_Records":[1]})", false},
        Malformed_Case{"names that are not an array", R"({"Saved_Scene_Names":"M"})", false},
        Malformed_Case{"a null name", R"({"Saved_Player_Names":[null]})", false},
        Malformed_Case{"a repeated name", R"({"Saved_Scene_Names":["M","M"],"Saved_Scene_Records":[{},{}]})", false},
        Malformed_Case{"more records than names", R"({"Saved_Scene_Names":["M"],"Saved_Scene_Records":[{},{}]})", false},
        Malformed_Case{"an empty object", "{}", true, [](const Saved_Data& d) { return d == Saved_Data{}; }},
        Malformed_Case{"unknown members", R"({"Saved_Future":[1,2],"Saved_Option_Data":{"Shiny":true,"Invert_Pitch":true}})",
                       true, [](const Saved_Data& d) { return d.Saved_Option_Data.Invert_Pitch; }},
        Malformed_Case{"a document from before the difficulty levels",
                       R"({"Saved_Option_Data":{"Novice_Mode":true},"Saved_Scene_Names":["M"],)"
                       R"("Saved_Scene_Records":[{"Is_Cleared":true,"Cleared_Times":4}]})",
                       true,
                       [](const Saved_Data& d) {
                         // A save without the difficulty members reads as level 1, both in the
                         // options and in a scene that was already cleared.
                         return d.Saved_Option_Data.Difficulty_Index == 1 &&
                                d.Saved_Scene_Records[0].Cleared_Difficulty == 1;
                       }},
        Malformed_Case{"a level as a word", R"({"Saved_Option_Data":{"Difficulty_Index":"hard"}})", false},
        Malformed_Case{"a null record", R"({"Saved_Option_Data":null,"Saved_Player_Names":["P"],"Saved_Player_Records":[null]})",
                       true, [](const Saved_Data& d) { return d.Saved_Player_Records[0] == Player_Record{}; }},
        Malformed_Case{"more names than records", R"({"Saved_Scene_Names":["A","B"],"Saved_Scene_Records":[{"Is_Cleared":true}]})",
                       true,
                       [](const Saved_Data& d) {
                         // The first record names Is_Cleared alone, so Is_Locked keeps its default
                         // of true. The second name has no record and gets a default one.
                         return d.Saved_Scene_Records[0].Is_Cleared && d.Saved_Scene_Records[0].Is_Locked &&
                                d.Saved_Scene_Records[1] == Scene_Record{};
                       }},
        Malformed_Case{"a null field", R"({"Saved_Score_Record":{"Total_Points":null,"Kills_Secret":4}})", true,
                       [](const Saved_Data& d) {
                         // The null leaves Total_Points at its default and does not stop the field
                         // after it from being read.
                         return d.Saved_Score_Record.Total_Points == 0 && d.Saved_Score_Record.Kills_Secret == 4;
                       }},
        Malformed_Case{"a float field written as an int", R"({"Saved_Scene_Names":["M"],"Saved_Scene_Records":[{"Best_Hit_Rate":50}]})",
                       true, [](const Saved_Data& d) { return d.Saved_Scene_Records[0].Best_Hit_Rate == 50.0f; }}),
    test::Case_Named_By<&Malformed_Case::what>{});

TEST(Saved_Data_Test, Members_A_Newer_Build_Wrote_Are_Written_Again_After_The_Known_Ones) {
  // Unknown members sit at each level: in the options, the score, single scene and player records,
  // and the document itself. One name and one value contain an escaped quote.
  const std::string newer =
      R"({"Saved_Option_Data":{"Haptics":{"strength":0.5,"on":true},"Invert_Pitch":true},)"
      R"("Saved_Score_Record":{"Kills_Ace":3},)"
      R"("Saved_Scene_Names":["M2","M1"],"Saved_Scene_Records":[{"Best_Time":61.5},{"Is_Cleared":true,"Medals":[1,2]}],)"
      R"("Saved_Player_Names":["Zero"],"Saved_Player_Records":[{"Paint":"gre\"y"}],)"
      R"("Saved_Achievements":{"z":1,"a":null},"We\"ird":[])"
      "}";
  const Saved_Data_Reading read = Read_Saved_Data(newer);
  ASSERT_TRUE(read.ok) << read.problem;
  EXPECT_TRUE(read.data.Saved_Option_Data.Invert_Pitch);
  EXPECT_TRUE(read.data.Saved_Scene_Records[1].Is_Cleared);

  const std::string written = Write_Saved_Data(read.data);
  // An ordered document is needed, as plain nlohmann::json sorts its keys and would hide where the
  // unknown members were written.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(written);
  EXPECT_EQ(doc["Saved_Option_Data"]["Haptics"], nlohmann::ordered_json::parse(R"({"strength":0.5,"on":true})"));
  // Haptics came before Invert_Pitch in the text that was read, so being last shows that the
  // writer puts the known fields first.
  EXPECT_EQ(doc["Saved_Option_Data"].back(), doc["Saved_Option_Data"]["Haptics"]) << "after the known fields";
  EXPECT_EQ(doc["Saved_Score_Record"]["Kills_Ace"], 3);
  EXPECT_EQ(doc["Saved_Scene_Records"][0]["Best_Time"], 61.5) << "with the entry it came with";
  EXPECT_FALSE(doc["Saved_Scene_Records"][1].contains("Best_Time"));
  EXPECT_EQ(doc["Saved_Scene_Records"][1]["Medals"], nlohmann::ordered_json::parse("[1,2]"));
  EXPECT_EQ(doc["Saved_Player_Records"][0]["Paint"], "gre\"y");
  EXPECT_EQ(doc["Saved_Achievements"].dump(), R"({"z":1,"a":null})") << "as it came, in its order";
  EXPECT_TRUE(doc.contains("We\"ird")) << "a name that needs escapes stays JSON";

  const Saved_Data_Reading again = Read_Saved_Data(written);
  ASSERT_TRUE(again.ok) << again.problem;
  EXPECT_EQ(again.data, read.data);
  // A second pass must neither lose, repeat nor move the unknown members.
  EXPECT_EQ(Write_Saved_Data(again.data), written);
}

// How many fields a record has: the most values its braces take.
struct Any_Value {
  // Converts to whatever type a field has. It needs no body because it is used just inside a
  // requires expression, which is never evaluated.
  template <class T>
  operator T() const;
};

// Tries the braces with one more value each time and stops when the record takes no more. With
// five fields, a sixth value does not compile, so the result is 5. This works for aggregates, not
// for a class with constructors of its own.
template <class R, class... Values>
constexpr size_t Field_Count() {
  if constexpr (requires { R{Values{}..., Any_Value{}}; })
    return Field_Count<R, Values..., Any_Value>();
  else
    return sizeof...(Values);
}

// The overload is picked by the type of the field, and a type without one does not compile.
// Numbers and strings carry the position i, so two swapped fields show up. A bool can just be
// flipped away from its default. The .25 is exact in a float.
void Change(int& v, int i) { v = 1000 + i; }
void Change(bool& v, int) { v = !v; }
void Change(float& v, int i) { v = float(i) + 0.25f; }
void Change(std::string& v, int i) { v = "field " + std::to_string(i); }

// A record whose every field differs from its default and from the others,
// reached through its fields by position, not by the names the save uses.
template <class R>
R Every_Field_Changed() {
  R r;
  // Takes the fields by reference, so the record itself changes. The comma fold runs from left to
  // right and counts from 1, so an int in third place becomes 1003.
  auto change = [](auto&... fields) {
    int i = 0;
    (Change(fields, ++i), ...);
  };
  constexpr size_t n = Field_Count<R>();
  // A structured binding must name exactly as many parts as the record has fields. Because the
  // test is if constexpr inside a template, branches of the wrong size are dropped and not
  // compiled.
  if constexpr (n == 5) {
    auto& [a, b, c, d, e] = r;
    change(a, b, c, d, e);
  } else if constexpr (n == 8) {
    auto& [a, b, c, d, e, f, g, h] = r;
    change(a, b, c, d, e, f, g, h);
  } else if constexpr (n == 10) {
    auto& [a, b, c, d, e, f, g, h, i, j] = r;
    change(a, b, c, d, e, f, g, h, i, j);
  } else if constexpr (n == 19) {
    auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s, t] = r;
    change(a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s, t);
  } else {
    // A record that grows to a size without a branch still compiles, and the test then fails with
    // its field count.
    ADD_FAILURE() << "a record of " << n << " fields: give it a line here";
  }
  return r;
}

TEST(Saved_Data_Test, Every_Field_Of_Every_Record_Has_Its_Member_In_The_Document) {
  Saved_Data d;
  d.Saved_Option_Data = Every_Field_Changed<Option_Data>();
  d.Saved_Score_Record = Every_Field_Changed<Score_Record>();
  d.Saved_Scene_Names = {"M"};
  d.Saved_Scene_Records = {Every_Field_Changed<Scene_Record>()};
  d.Saved_Player_Names = {"P"};
  d.Saved_Player_Records = {Every_Field_Changed<Player_Record>()};
  const std::string text = Write_Saved_Data(d);

  const nlohmann::json doc = nlohmann::json::parse(text);
  // Parsing merges members of the same name, so two fields written under one name would make the
  // object smaller than the field count.
  EXPECT_EQ(doc["Saved_Option_Data"].size(), Field_Count<Option_Data>());
  EXPECT_EQ(doc["Saved_Score_Record"].size(), Field_Count<Score_Record>());
  EXPECT_EQ(doc["Saved_Scene_Records"][0].size(), Field_Count<Scene_Record>());
  EXPECT_EQ(doc["Saved_Player_Records"][0].size(), Field_Count<Player_Record>());

  // A field without its member, or two members on one field, reads back as a default.
  const Saved_Data_Reading back = Read_Saved_Data(text);
  // Equal counts do not show that a member belongs to the right field. Comparing the records does,
  // since the changed values must return to the fields they came from.
  ASSERT_TRUE(back.ok) << back.problem;
  EXPECT_EQ(back.data.Saved_Option_Data, d.Saved_Option_Data);
  EXPECT_EQ(back.data.Saved_Score_Record, d.Saved_Score_Record);
  EXPECT_EQ(back.data.Saved_Scene_Records, d.Saved_Scene_Records);
  EXPECT_EQ(back.data.Saved_Player_Records, d.Saved_Player_Records);
}

}  // namespace
}  // namespace sortie
