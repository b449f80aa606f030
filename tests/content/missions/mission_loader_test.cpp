// Mission files as the loader reads them: a small good file with its
// defaults filled in, a table of broken copies of it (each refused with one
// line naming the file, the JSON path and the fault), and a folder where the
// bad files are refused and the good ones still load, in file-name order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "content/missions/mission_loader.h"
#include "support/case_name.h"

namespace sortie {
namespace {

using json = nlohmann::json;
using content::Mission_File;
using content::Read_Mission;

// Small, but with one of everything the loader reads.
const char* const kGood_Mission = R"({
  "name": "Mission_Test",
  "title": {"en": "Operation Test", "ja": "テスト作戦"},
  "briefing": {"en": "Destroy it all.", "ja": "すべて破壊せよ。"},
  "stars": 2,
  "objective": {"kind": "score_attack", "timeLimit": 120, "targetScore": 300},
  "start": {"position": [0, 150, -500], "heading": 10},
  "islands": [
    {"name": "Island_A", "position": [100, 0, 800], "heading": 30, "shape": 1,
     "units": [{"unit": "gun_emplacement", "at": [10, -60]}, {"unit": "supply_truck", "at": [0, -100], "heading": 90, "counted": false}]}
  ],
  "paths": [
    {"name": "Loop", "centre": [0, 250, 1200], "radii": [500, 300], "dip": 20},
    {"name": "Route", "points": [[0, 200, 0], [500, 220, 900], [-300, 240, 1500]], "closed": false}
  ],
  "units": [
    {"kind": "patrol", "unit": "bomber", "path": "Loop", "speed": 30, "respawn": false},
    {"kind": "base", "unit": "fighter", "name": "Base_1", "position": [0, 200, 1000], "heading": 180, "maxRespawns": 2,
     "counted": false},
    {"kind": "ship", "unit": "patrol_ship", "path": "Route", "speed": 9},
    {"kind": "ace", "unit": "saucer", "path": "Route", "startPosition": 100},
    {"kind": "sea_prop", "unit": "buoy", "position": [-60, 0, 400], "scale": 1.5}
  ]
})";

TEST(Mission_Loader, Reads_A_Good_File_With_Its_Defaults) {
  const content::Mission_Reading reading = Read_Mission(kGood_Mission, "missions/test.json");
  ASSERT_TRUE(reading.ok) << reading.error;
  const Mission_File& m = reading.mission;
  // The folder part of the path given to the reader is dropped and only the file name is kept.
  EXPECT_EQ(m.file, "test.json");
  EXPECT_EQ(m.data.Scene_Name, "Mission_Test");
  EXPECT_EQ(m.data.Scene_Title_JPN, "テスト作戦");
  EXPECT_EQ(m.data.Trigger_Scene_Name, "") << "no unlockedBy: open from the start";
  EXPECT_EQ(m.data.Difficulty, 2);
  EXPECT_EQ(m.data.Target_Score, 300);
  EXPECT_EQ(m.objective, content::Objective_Kind::Score_Attack);
  EXPECT_EQ(m.timeLimit, 120);
  // The good file names neither sky nor weather, so these two lines check the loader's defaults.
  EXPECT_EQ(m.sky, "day");
  EXPECT_EQ(m.weather, "clear");
  EXPECT_EQ(m.startPosition, Vec3(0, 150, -500));
  ASSERT_EQ(m.islands.size(), 1u);
  ASSERT_EQ(m.islands[0].units.size(), 2u);
  EXPECT_EQ(m.islands[0].units[1].heading, 90);
  // The gun has no "heading" in the file and gets 0, while the truck's 90 above is taken as
  // written.
  EXPECT_EQ(m.islands[0].units[0].heading, 0);
  EXPECT_TRUE(m.islands[0].units[0].counted) << "counted unless the file says not";
  EXPECT_FALSE(m.islands[0].units[1].counted);
  ASSERT_EQ(m.paths.size(), 2u);
  // The form of the entry decides this: Loop is given by a centre and radii, Route by a list of
  // points.
  EXPECT_TRUE(m.paths[0].isLoop);
  EXPECT_FALSE(m.paths[1].isLoop);
  EXPECT_FALSE(m.paths[1].closed);
  EXPECT_EQ(m.paths[1].points.size(), 3u);
  ASSERT_EQ(m.units.size(), 5u);
  // This patrol has no "name" in the file, so the name comes from the loader. The base below does
  // give one, and it is kept.
  EXPECT_EQ(m.units[0].name, "Bomber_Spawner") << "a patrol's spawner keeps its usual name";
  EXPECT_FALSE(m.units[0].respawn);
  EXPECT_EQ(m.units[1].name, "Base_1");
  EXPECT_TRUE(m.units[1].respawn);
  // The base gives no "respawnInterval" and no "respawn"; 20 and true are the defaults. Its limit
  // of 2 is from the file.
  EXPECT_EQ(m.units[1].respawnInterval, 20);
  EXPECT_EQ(m.units[1].maxRespawns, 2);
  EXPECT_TRUE(m.units[0].counted);
  EXPECT_FALSE(m.units[1].counted);
  EXPECT_EQ(m.units[3].kind, content::Unit_Kind::Ace);
  EXPECT_EQ(m.units[3].startPosition, 100);
  EXPECT_EQ(m.units[4].scale, 1.5f);
}

// One edit to the good file and the error it must cause. Because the rest of the document stays
// valid, the refusal can be put down to that single edit.
struct Broken_Case {
  const char* what;
  const char* pointer;                // the value changed (or removed) in the good file
  std::optional<json> value;          // none: the member is removed
  const char* expected;               // the error line after "broken.json: "
};

// Parses the good file afresh for each case, so no edit carries over into another case.
json Changed(const Broken_Case& c) {
  json document = json::parse(kGood_Mission);
  const json::json_pointer at(c.pointer);
  if (c.value) {
    // Indexing by pointer also creates a member that is not there yet, which is how the cases for
    // unknown members and for "/sky" add theirs. The empty pointer stands for the whole document,
    // so the last case replaces all of it with an array.
    document[at] = *c.value;
  } else {
    // Erasing by key works on objects only, so a case without a value must point at an object's
    // member, not at an array element or the root.
    document[at.parent_pointer()].erase(at.back());
  }
  return document;
}

// Holds no state of its own; it only gives the parameterised test its Broken_Case.
class Broken_Mission_Test : public testing::TestWithParam<Broken_Case> {};

TEST_P(Broken_Mission_Test, Is_Refused_With_One_Line_Naming_File_Path_And_Fault) {
  const Broken_Case& c = GetParam();
  // Written with an indent of 2, the document spans many lines, yet the error must still fit on
  // one.
  const content::Mission_Reading reading = Read_Mission(Changed(c).dump(2), "broken.json");
  EXPECT_FALSE(reading.ok);
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix. An expected text may therefore stop early, as "/objective/kind: 'escort' is not one
  // of" does before the list of choices.
  EXPECT_EQ(reading.error.rfind(std::string("broken.json: ") + c.expected, 0), 0u) << reading.error;
  EXPECT_EQ(reading.error.find('\n'), std::string::npos) << "one line";
}

// The reported path is not always the edited one: moving the loop's centre to x 3800 with a radius
// of 500 reaches 4300, and the fault is laid on the radius. Some edits also cause a second fault,
// and the table then fixes which comes first: renaming Route to Loop leaves the ship and the ace
// without their path, but the doubled name is what must be reported.
INSTANTIATE_TEST_SUITE_P(
    Mission_Loader, Broken_Mission_Test,
    testing::Values(
        Broken_Case{"unknown unit", "/units/0/unit", "bommber", "/units/0/unit: unknown unit 'bommber' (patrol units: bomber)"},
        Broken_Case{"unit of another kind", "/units/1/unit", "bomber", "/units/1/unit: 'bomber' is a patrol unit, not a base one"},
        Broken_Case{"unknown island unit", "/islands/0/units/1/unit", "fighter", "/islands/0/units/1/unit: 'fighter' is a base unit"},
        Broken_Case{"unknown kind", "/units/2/kind", "submarine", "/units/2/kind: unknown kind 'submarine'"},
        Broken_Case{"point outside the map", "/units/1/position/2", 4500, "/units/1/position/2: point outside the map"},
        Broken_Case{"loop leaving the map", "/paths/0/centre/0", 3800, "/paths/0/radii/0: the loop leaves the map"},
        Broken_Case{"start under the floor", "/start/position/1", 5, "/start/position/1: height 5 is out of range 30..1500"},
        Broken_Case{"island off the sea", "/islands/0/position/1", 10, "/islands/0/position/1: height 10 must be 0"},
        Broken_Case{"unit off its island", "/islands/0/units/0/at", json::array({300, 0}), "/islands/0/units/0/at: point off the island"},
        Broken_Case{"missing translation", "/title/ja", std::nullopt, "/title/ja: missing translation"},
        Broken_Case{"empty translation", "/briefing/en", "", "/briefing/en: missing translation"},
        Broken_Case{"stars out of range", "/stars", 9, "/stars: 9 is out of range 1..5"},
        Broken_Case{"negative speed", "/units/0/speed", -3, "/units/0/speed: -3 is out of range 1..300"},
        Broken_Case{"respawns not whole", "/units/1/maxRespawns", 1.5, "/units/1/maxRespawns: expected a whole number"},
        Broken_Case{"time limit as text", "/objective/timeLimit", "120", "/objective/timeLimit: expected a number"},
        Broken_Case{"no target score", "/objective/targetScore", std::nullopt, "/objective/targetScore: missing"},
        Broken_Case{"unknown objective", "/objective/kind", "escort", "/objective/kind: 'escort' is not one of"},
        Broken_Case{"unknown member", "/units/1/maxRespawn", 2, "/units/1/maxRespawn: unknown member"},
        Broken_Case{"member the kind lacks", "/units/2/respawn", false, "/units/2/respawn: unknown member"},
        Broken_Case{"counted as text", "/islands/0/units/0/counted", "no", "/islands/0/units/0/counted: expected true or false"},
        Broken_Case{"counted as a number", "/units/3/counted", 0, "/units/3/counted: expected true or false"},
        Broken_Case{"scenery counted", "/units/4/counted", false, "/units/4/counted: unknown member"},
        Broken_Case{"no start", "/start", std::nullopt, "/start: missing"},
        Broken_Case{"path not listed", "/units/3/path", "Nowhere", "/units/3/path: no path named 'Nowhere' in /paths"},
        Broken_Case{"second path of a name", "/paths/1/name", "Loop", "/paths/1/name: a second path of that name"},
        Broken_Case{"name that is no key", "/name", "Mission 1", "/name: 'Mission 1' is not a mission name"},
        Broken_Case{"sky not there yet", "/sky", "night", "/sky: 'night' is not one of 'day'"},
        Broken_Case{"document not an object", "", json::array(), "/: expected an object"}),
    test::Case_Named_By<&Broken_Case::what>{});

TEST(Mission_Loader, Refuses_Text_That_Is_Not_Json_With_Where_It_Broke) {
  // The first 200 bytes end within the objective line, with the outer object still open, so the
  // parser runs out of text.
  const std::string text = std::string(kGood_Mission).substr(0, 200);
  const content::Mission_Reading reading = Read_Mission(text, "cut.json");
  EXPECT_FALSE(reading.ok);
  EXPECT_EQ(reading.error.rfind("cut.json: not JSON: ", 0), 0u) << reading.error;
  // The parser's own message gives the line and column where it stopped, and this checks that it
  // is passed on.
  EXPECT_NE(reading.error.find("line"), std::string::npos) << reading.error;
}

// A folder: good files load in file-name order whatever order they were
// written in; a broken file, a second mission of a name and a mission
// unlocked by none before it are each refused with one line; other files
// are no missions.
TEST(Mission_Loader, Reads_A_Folder_In_File_Name_Order_And_Refuses_Only_The_Bad_Files) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(testing::TempDir()) / "mission_folder";
  // Files left by an earlier run would change the number of files read and the errors, so the
  // folder is emptied first.
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The stream is a temporary that closes at the end of the statement, so each file is completely
  // on disk before the folder is read.
  const auto write = [&](const char* name, const json& document) { std::ofstream(folder / name) << document.dump(); };
  json first = json::parse(kGood_Mission);
  first["name"] = "First";
  // The other documents are copies of the first and differ only in the members set below, so each
  // refusal has one cause.
  json second = first;
  second["name"] = "Second";
  second["unlockedBy"] = "First";
  json orphan = first;
  orphan["name"] = "Orphan";
  orphan["unlockedBy"] = "Nobody";
  json broken = first;
  broken["name"] = "Broken";
  broken["stars"] = 0;
  // Written before 10_first.json on purpose: Second is unlocked by First, so it loads only if the
  // files are taken by name and not in the order of writing.
  write("20_second.json", second);
  write("10_first.json", first);
  write("15_broken.json", broken);
  // The same document as 10_first.json under a later file name, so it is a fault only beside that
  // file and not when read alone.
  write("30_again.json", first);
  write("40_orphan.json", orphan);
  std::ofstream(folder / "notes.txt") << "not a mission";

  const content::Campaign_Reading campaign = content::Read_Campaign(folder);
  // The five .json files count as read even when refused; notes.txt does not count.
  EXPECT_EQ(campaign.filesRead, 5);
  ASSERT_EQ(campaign.missions.size(), 2u);
  EXPECT_EQ(campaign.missions[0].data.Scene_Name, "First");
  EXPECT_EQ(campaign.missions[1].data.Scene_Name, "Second");
  EXPECT_EQ(campaign.missions[1].file, "20_second.json");
  ASSERT_EQ(campaign.errors.size(), 3u);
  // Errors come in file-name order too, and each begins with the full path, while a loaded mission
  // keeps only its file name.
  EXPECT_EQ(campaign.errors[0], (folder / "15_broken.json").string() + ": /stars: 0 is out of range 1..5");
  EXPECT_EQ(campaign.errors[1], (folder / "30_again.json").string() + ": /name: 'First' is already the name of 10_first.json");
  EXPECT_EQ(campaign.errors[2], (folder / "40_orphan.json").string() + ": /unlockedBy: no mission before this one is named 'Nobody'");

  // A folder that does not exist gives an ordinary reading with no missions and one error, so the
  // caller has no exception to catch.
  const content::Campaign_Reading missing = content::Read_Campaign(folder / "nothing_here");
  EXPECT_TRUE(missing.missions.empty());
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].find("the mission folder cannot be read"), std::string::npos);
}

// The game's own campaign passes every check.
TEST(Mission_Loader, The_Campaign_Files_All_Load) {
  const content::Campaign_Reading campaign = content::Read_Campaign(SORTIE_SOURCE_DIR "/data/missions");
  // The message is put together only when the check fails, and then there is at least one error
  // for front() to return.
  EXPECT_TRUE(campaign.errors.empty()) << campaign.errors.front();
  EXPECT_EQ(int(campaign.missions.size()), campaign.filesRead);
  // An empty folder would pass the check above with 0 missions from 0 files, so a minimum is asked
  // for as well.
  EXPECT_GE(campaign.filesRead, 3);
}

}  // namespace
}  // namespace sortie
