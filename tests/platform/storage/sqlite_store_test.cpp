/*
 * Checks the key-value store against real SQLite files in a temporary directory. Values are staged
 * with Set and reach the file on Commit, so tests close one store and open another to see what
 * lasted. A table of damaged files is run through one test, which expects failed reads, a refused
 * commit, a single error line and an unchanged file. The remaining tests cover empty files,
 * read-only places and the check of the data directory. Cases that rely on file permissions are
 * skipped for root.
 */
#include "platform/backend/sqlite/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "platform/storage/storage_location.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie {
namespace {
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so two results can be compared exactly. A file that
// cannot be opened gives an empty string.
std::string Read_File(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class Sqlite_Store_Test : public testing::Test {
 protected:
  Sqlite_Store_Test() {
    // The process id and the test name keep test processes running side by side out of each
    // other's directories.
    dir = fs::path(testing::TempDir()) / ("sortie_sqlite_" + std::to_string(getpid()) + "_" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  ~Sqlite_Store_Test() override {
    std::error_code ec;
    // Some tests take permissions away, and without the owner's rights the directory could not be
    // emptied. The error code keeps both calls from throwing in the destructor, for example when
    // the directory was never made.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  fs::path File() const { return dir / "sortie.sqlite3"; }

  // A database left by an earlier run.
  void Save_Earlier(const std::string& value) {
    // The store is local, so it is closed on return and the file can be damaged or reopened
    // afterwards.
    Sqlite_Store earlier(dir.string());
    earlier.Set("Saved_Data", value);
    ASSERT_TRUE(earlier.Commit());
  }

  test::Test_World world;
  fs::path dir;
};

TEST_F(Sqlite_Store_Test, Nothing_Is_Made_Until_The_First_Commit_And_A_Commit_Lasts) {
  // Neither this directory nor its parent exists yet, so the first commit has to make both levels.
  dir /= "deeper";
  {
    Sqlite_Store store(dir.string());
    EXPECT_EQ(store.Get("Saved_Data").status, Read_Status::Absent);
    EXPECT_FALSE(fs::exists(dir)) << "reading makes no directory";
    // The explicit length carries the value past its zero byte: 11 bytes of text, the zero, then
    // "ta", 14 in all. A store that treated it as a C string would return only the first 11.
    store.Set("Saved_Data", std::string("{\"a\":\"\xE9\x9B\xB6\"}\0tail", 14));
    // An empty value must stay distinct from an absent key, both while staged and after reopening.
    store.Set("Other", "");
    EXPECT_EQ(store.Get("Other").status, Read_Status::Found) << "a staged value is seen";
    ASSERT_TRUE(store.Commit());
    EXPECT_TRUE(fs::is_regular_file(File()));
  }
  // The first store is gone by now, so these values can only come from the file.
  Sqlite_Store reopened(dir.string());
  const Read_Result r = reopened.Get("Saved_Data");
  ASSERT_EQ(r.status, Read_Status::Found);
  EXPECT_EQ(r.value, std::string("{\"a\":\"\xE9\x9B\xB6\"}\0tail", 14)) << "the text comes back byte for byte";
  EXPECT_EQ(reopened.Get("Other").status, Read_Status::Found);
  EXPECT_EQ(reopened.Get("Missing").status, Read_Status::Absent);

  // The layout a player can inspect with any SQLite tool.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE name = 'kv'", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // SQLite keeps the text of the CREATE statement, so the column names, types and spacing all have
  // to match. The returned pointer is valid only until the statement is finalized.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
               "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // one open.
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(Sqlite_Store_Test, The_Program_Opens_It_In_The_Data_Directory) {
  // Goes through the shared Storage_Location rather than a store built here, which checks that
  // installing the backend and setting the directory are enough to reach the same file.
  Install_Sqlite_Store();
  Storage_Location::Set_Data_Directory(dir.string());
  Storage_Location::Store().Set("k", "v");
  ASSERT_TRUE(Storage_Location::Store().Commit());
  EXPECT_TRUE(fs::is_regular_file(File()));
}

// One way to spoil a good database. The text also becomes part of the test's name, and
// needsPermissions marks a case that works through the file mode.
struct Damage_Case {
  const char* what;
  std::function<void(const fs::path& file)> damage;
  bool needsPermissions = false;
};

class Sqlite_Damage_Test : public Sqlite_Store_Test, public testing::WithParamInterface<Damage_Case> {};

// Saves a good database, spoils it, then goes through what a program would do next: read, read
// again, stage defaults and commit. A failed read must not let those defaults replace the player's
// file.
TEST_P(Sqlite_Damage_Test, Is_Reported_Once_And_Never_Written) {
  const Damage_Case& c = GetParam();
  if (c.needsPermissions && geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  std::string earlier(3000, 'x');
  for (size_t i = 0; i < earlier.size(); ++i) earlier[i] = static_cast<char>('a' + i % 26);
  Save_Earlier(earlier);
  c.damage(File());
  const bool isFile = fs::is_regular_file(File());
  // The contents are kept only where they can be read: a directory has none, and a file without
  // read permission cannot be opened.
  const std::string before = isFile && !c.needsPermissions ? Read_File(File()) : "";

  world.Expect_Errors();
  Sqlite_Store store(dir.string());
  EXPECT_EQ(store.Get("Saved_Data").status, Read_Status::Failed);
  EXPECT_EQ(store.Get("Saved_Data").status, Read_Status::Failed);
  store.Set("Saved_Data", "defaults");
  EXPECT_FALSE(store.Commit());
  // Two failed reads and a refused commit share one error line.
  ASSERT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_NE(world.Error_Lines()[0].find(File().string()), std::string::npos) << "the line names the file";
  if (isFile && !c.needsPermissions) {
    EXPECT_EQ(Read_File(File()), before) << "the damaged file is left as it was";
  }
  // A leftover journal would show that a write to the damaged database had been started.
  EXPECT_FALSE(fs::exists(File().string() + "-journal"));
}

void Cut(const fs::path& file, uintmax_t size) { fs::resize_file(file, size); }

// The cases range from files SQLite cannot recognise to a sound database with the wrong tables.
// Each one starts from the file written by Save_Earlier, so a case that needs something else in
// its place removes that file first.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sqlite_Damage_Test,
    testing::Values(
        Damage_Case{"truncated to 100 bytes", [](const fs::path& f) { Cut(f, 100); }},
        Damage_Case{"truncated to its first page", [](const fs::path& f) { Cut(f, 4096); }},
        Damage_Case{"random bytes",
                    [](const fs::path& f) {
                      // The fixed seed gives the same bytes on every run, so a failure can be
                      // repeated.
                      std::mt19937 random(7);
                      std::ofstream out(f, std::ios::binary | std::ios::trunc);
                      for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(random()));
                    }},
        Damage_Case{"pages overwritten",
                    [](const fs::path& f) {
                      std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
                      // Starts 8 bytes into the second 4096-byte page. The first page stays whole,
                      // so the file still looks like a database when opened and the damage shows
                      // only further in.
                      io.seekp(4096 + 8);
                      for (int i = 0; i < 2000; ++i) io.put(static_cast<char>(0xA5));
                    }},
        Damage_Case{"a directory in its place",
                    [](const fs::path& f) {
                      fs::remove(f);
                      fs::create_directory(f);
                    }},
        Damage_Case{"a database of something else",
                    [](const fs::path& f) {
                      fs::remove(f);
                      sqlite3* db = nullptr;
                      sqlite3_open(f.c_str(), &db);
                      // A sound database without the kv table is treated as damage and left alone,
                      // not adopted by adding the table.
                      sqlite3_exec(db, "CREATE TABLE photos(id INTEGER)", nullptr, nullptr, nullptr);
                      sqlite3_close(db);
                    }},
        Damage_Case{"no permission to read", [](const fs::path& f) { fs::permissions(f, fs::perms::none); }, true}),
    test::Case_Named_By<&Damage_Case::what>{});

TEST_F(Sqlite_Store_Test, An_Empty_File_Is_An_Empty_Store) {
  fs::create_directories(dir);
  // Makes a file of zero bytes, which SQLite takes as a new, empty database. It therefore reads as
  // absent and accepts a commit, unlike the damaged files above.
  std::ofstream(File()).close();
  Sqlite_Store store(dir.string());
  EXPECT_EQ(store.Get("Saved_Data").status, Read_Status::Absent);
  store.Set("Saved_Data", "x");
  EXPECT_TRUE(store.Commit());
}

TEST_F(Sqlite_Store_Test, A_Database_That_Cannot_Be_Written_Is_Read_And_Said_Once) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  Save_Earlier("progress");
  fs::permissions(File(), fs::perms::owner_read);
  // With the directory read-only as well, SQLite cannot create a journal beside the file. Reading
  // needs neither right, so the old value still comes back.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  world.Expect_Errors();
  Sqlite_Store store(dir.string());
  EXPECT_EQ(store.Get("Saved_Data").value, "progress");
  store.Set("Saved_Data", "new");
  EXPECT_FALSE(store.Commit());
  EXPECT_EQ(world.Error_Lines().size(), 1u);
}

TEST_F(Sqlite_Store_Test, The_Data_Directory_Must_Be_A_Writable_Directory_Or_Nothing_Yet) {
  fs::create_directories(dir);
  // An empty answer means the directory is accepted; otherwise the text is not empty.
  EXPECT_EQ(Storage_Location::Check_Data_Directory(dir.string()), "");
  // A path that does not exist yet passes, even with two levels absent.
  EXPECT_EQ(Storage_Location::Check_Data_Directory((dir / "not" / "yet").string()), "");
  std::ofstream(dir / "plain").put('x');
  EXPECT_NE(Storage_Location::Check_Data_Directory((dir / "plain").string()), "");
  if (geteuid() != 0) {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(Storage_Location::Check_Data_Directory(dir.string()), "");
  }
}

}  // namespace
}  // namespace sortie
