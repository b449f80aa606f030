/*
 * Runs the SQLite key-value store against real files: what a commit writes, and what happens when
 * the file is damaged, locked, unwritable, moved, in another encoding or shared by two copies of
 * the game. A typical test saves with one store, lets it close, disturbs the file, then opens
 * another store on the same directory. Set only stages a value and Commit writes it. A store can
 * hold its directory against others until it is destroyed, so the inner scopes and the reset()
 * call are part of what is tested. Raw sqlite3 connections prepare or inspect files without going
 * through the store.
 */
#include "platform/backend/sqlite/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "platform/storage/storage_location.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie {
namespace {
namespace fs = std::filesystem;

// Binary mode keeps each byte as it is, so two readings can be compared. A file that cannot be
// opened reads as an empty string.
std::string Read_File(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Gives each test a directory named after the process and the test, so parallel runs do not meet.
// A parameterised test has a slash in its name, which puts its directory one level deeper. The
// constructor only clears the path and does not create it, because several tests need a store that
// starts with no directory.
class Sqlite_Store_Test : public testing::Test {
 protected:
  Sqlite_Store_Test() {
    dir = fs::path(testing::TempDir()) / ("sortie_sqlite_" + std::to_string(getpid()) + "_" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  ~Sqlite_Store_Test() override {
    std::error_code ec;
    // Some tests take write permission from the directory, and its entries could not be removed
    // without it. The error code keeps a missing directory from throwing out of a destructor.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  fs::path File() const { return dir / "sortie.sqlite3"; }

  // A database left by an earlier run.
  void Save_Earlier(const std::string& value) {
    // The store closes when this returns, so the caller's own store finds the directory free.
    Sqlite_Store earlier(dir.string());
    earlier.Set("Saved_Data", value);
    ASSERT_TRUE(earlier.Commit());
  }

  test::Test_World world;
  fs::path dir;
};

TEST_F(Sqlite_Store_Test, Nothing_Is_Made_Until_The_First_Commit_And_A_Commit_Lasts) {
  // Neither this directory nor its parent exists, so the commit has to make more than one level.
  dir /= "deeper";
  {
    Sqlite_Store store(dir.string());
    EXPECT_EQ(store.Get("Saved_Data").status, Read_Status::Absent);
    EXPECT_FALSE(fs::exists(dir)) << "reading makes no directory";
    // The length carries the string past its zero byte: 11 bytes of JSON, the zero, then "ta". A
    // value handled as a C string would come back 11 bytes long.
    store.Set("Saved_Data", std::string("{\"a\":\"\xE9\x9B\xB6\"}\0tail", 14));
    store.Set("Other", "");
    EXPECT_EQ(store.Get("Other").status, Read_Status::Found) << "a staged value is seen";
    ASSERT_TRUE(store.Commit());
    EXPECT_TRUE(fs::is_regular_file(File()));
  }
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
  // SQLite keeps the column list as it was typed, so even a change of spacing in the store's own
  // statement fails here.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
               "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(Sqlite_Store_Test, The_Program_Opens_It_In_The_Data_Directory) {
  // The path the program itself takes: install the store kind, name the directory, then reach the
  // store through Storage_Location rather than building one.
  Install_Sqlite_Store();
  Storage_Location::Set_Data_Directory(dir.string());
  Storage_Location::Store().Set("k", "v");
  ASSERT_TRUE(Storage_Location::Store().Commit());
  EXPECT_TRUE(fs::is_regular_file(File()));
}

// One way to spoil a saved database; "what" names the test case. needsPermissions marks damage
// made of permission bits: root is not bound by them, and the test itself cannot read such a file
// to compare it.
struct Damage_Case {
  const char* what;
  std::function<void(const fs::path& file)> damage;
  bool needsPermissions = false;
};

class Sqlite_Damage_Test : public Sqlite_Store_Test, public testing::WithParamInterface<Damage_Case> {};

TEST_P(Sqlite_Damage_Test, Is_Reported_Once_And_Never_Written) {
  const Damage_Case& c = GetParam();
  if (c.needsPermissions && geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  // Long enough to fill most of a 4096-byte page, so the damage below has real row data to hit.
  std::string earlier(3000, 'x');
  for (size_t i = 0; i < earlier.size(); ++i) earlier[i] = static_cast<char>('a' + i % 26);
  Save_Earlier(earlier);
  c.damage(File());
  const bool isFile = fs::is_regular_file(File());
  // Stays empty for a directory and for a file the test may not read; the comparison at the end is
  // skipped for the same two cases.
  const std::string before = isFile && !c.needsPermissions ? Read_File(File()) : "";

  world.Expect_Errors();
  Sqlite_Store store(dir.string());
  // Failed must stay distinct from Absent. A caller told Absent would take this for a first run
  // and save defaults over progress that might still be rescued, which is what the Set and Commit
  // below try.
  EXPECT_EQ(store.Get("Saved_Data").status, Read_Status::Failed);
  EXPECT_EQ(store.Get("Saved_Data").status, Read_Status::Failed);
  store.Set("Saved_Data", "defaults");
  EXPECT_FALSE(store.Commit());
  // Two reads and a commit have failed by now, yet only one line may be logged.
  ASSERT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_NE(world.Error_Lines()[0].find(File().string()), std::string::npos) << "the line names the file";
  if (isFile && !c.needsPermissions) {
    EXPECT_EQ(Read_File(File()), before) << "the damaged file is left as it was";
  }
  // SQLite makes a journal beside the file when it begins to change it, so one left here would
  // betray an attempted write.
  EXPECT_FALSE(fs::exists(File().string() + "-journal"));
}

// Cut to 100 bytes, just SQLite's file header is left. Cut to 4096, the default page size, the
// header and the schema survive but the rows are gone.
void Cut(const fs::path& file, uintmax_t size) { fs::resize_file(file, size); }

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
                      // With 4096-byte pages this is the second page, just past the 8-byte header
                      // of a leaf. The header still looks right, while the 2000 bytes after it,
                      // cell pointers included, are garbage.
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
                      // This file is sound SQLite but has no kv table. The store must refuse it,
                      // not add its own table to another program's data.
                      sqlite3_open(f.c_str(), &db);
                      sqlite3_exec(db, "CREATE TABLE photos(id INTEGER)", nullptr, nullptr, nullptr);
                      sqlite3_close(db);
                    }},
        Damage_Case{"no permission to read", [](const fs::path& f) { fs::permissions(f, fs::perms::none); }, true}),
    test::Case_Named_By<&Damage_Case::what>{});

TEST_F(Sqlite_Store_Test, An_Empty_File_Is_An_Empty_Store) {
  fs::create_directories(dir);
  // SQLite takes a file of zero length for a new database, so unlike the truncated ones this is no
  // damage and the store may fill it.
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
  // The directory loses its write permission too, since SQLite has to create its journal there.
  // Execute stays, or the file could not even be opened for reading.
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
  EXPECT_EQ(Storage_Location::Check_Data_Directory(dir.string()), "");
  // A path that does not exist yet is acceptable, because the first commit makes the directories.
  EXPECT_EQ(Storage_Location::Check_Data_Directory((dir / "not" / "yet").string()), "");
  std::ofstream(dir / "plain").put('x');
  EXPECT_NE(Storage_Location::Check_Data_Directory((dir / "plain").string()), "");
  EXPECT_NE(Storage_Location::Check_Data_Directory((dir / "plain" / "sortie").string()), "")
      << "nothing can be made under a file";
  // Here the direct parent is missing as well, so looking one level up is not enough: the check
  // has to climb from b past a to reach the plain file.
  EXPECT_NE(Storage_Location::Check_Data_Directory((dir / "plain" / "a" / "b").string()), "");
  // Only this last part depends on permission bits, so root still runs everything above it.
  if (geteuid() != 0) {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(Storage_Location::Check_Data_Directory(dir.string()), "");
  }
}

// What a raw connection sees: the type SQLite keeps for the value under a key.
std::string Stored_Type(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT typeof(value) FROM kv WHERE key = ?1", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  // The text belongs to the statement and is gone after finalize, so it is copied into the string
  // first. A missing row gives "(none)", and so does a failed open or prepare, because stepping a
  // null statement is an error and not a row.
  std::string type = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "(none)";
  sqlite3_finalize(st);
  sqlite3_close(db);
  return type;
}

const std::string kJapanese = "\xE5\xA4\x9C\xE6\x98\x8E\xE3\x81\x91";  // 夜明け
// These bytes are not valid UTF-8 and include a zero, so treating them as text anywhere on the way
// would alter or shorten them. The length is needed because the literal would otherwise end at
// that zero.
const std::string kNot_Text("\xFF\xFE\x00\xC3(\x80tail", 10);

struct Encoding_Case {
  const char* what;
  const char* pragma;  // how the file was made, by a tool or an older program
};

class Sqlite_Encoding_Test : public Sqlite_Store_Test, public testing::WithParamInterface<Encoding_Case> {};

TEST_P(Sqlite_Encoding_Test, Text_Reads_As_Utf8_And_Bytes_Come_Back_As_They_Went_In) {
  fs::create_directories(dir);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, GetParam().pragma, nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string make = "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                           "INSERT INTO kv VALUES('Saved_Data', '" + kJapanese + "')";
  ASSERT_EQ(sqlite3_exec(db, make.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  {
    Sqlite_Store store(dir.string());
    const Read_Result r = store.Get("Saved_Data");
    ASSERT_EQ(r.status, Read_Status::Found);
    EXPECT_EQ(r.value, kJapanese) << "the file's encoding stays inside the database";
    store.Set("Saved_Data", kJapanese + "!");
    // In a UTF-16 file SQLite converts text on its way in and out, which would spoil bytes that
    // are no text. Set_Bytes has to store a blob, which is never converted.
    store.Set_Bytes("Kept", kNot_Text);
    ASSERT_TRUE(store.Commit());
  }
  EXPECT_EQ(Stored_Type(File(), "Saved_Data"), "text");
  EXPECT_EQ(Stored_Type(File(), "Kept"), "blob") << "bytes are never stored as text";
  Sqlite_Store reopened(dir.string());
  EXPECT_EQ(reopened.Get("Saved_Data").value, kJapanese + "!");
  EXPECT_EQ(reopened.Get("Kept").value, kNot_Text) << "byte for byte, even in a UTF-16 file";
}

INSTANTIATE_TEST_SUITE_P(Cases, Sqlite_Encoding_Test,
                         testing::Values(Encoding_Case{"utf8", "PRAGMA encoding='UTF-8'"},
                                         Encoding_Case{"utf16le", "PRAGMA encoding='UTF-16le'"},
                                         Encoding_Case{"utf16be", "PRAGMA encoding='UTF-16be'"}),
                         test::Case_Named_By<&Encoding_Case::what>{});

TEST_F(Sqlite_Store_Test, The_First_Read_Waits_For_Another_Programs_Lock) {
  Save_Earlier("progress");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // An exclusive lock keeps readers out as well. It is taken before the thread starts, so the
  // store's first read is sure to find the file locked.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread holder([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well inside the store's wait
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  Sqlite_Store store(dir.string());
  const Read_Result r = store.Get("Saved_Data");
  // From the thread's start until this join the connection belongs to the holder, so it is closed
  // only afterwards. Joining before the checks also means no failure can leave the thread running.
  holder.join();
  sqlite3_close(other);
  EXPECT_EQ(r.status, Read_Status::Found);
  EXPECT_EQ(r.value, "progress");
  // Meeting a lock at the first read must not leave the store refusing to write for the rest of
  // the run.
  store.Set("Saved_Data", "more");
  EXPECT_TRUE(store.Commit()) << "the run goes on saving";
}

TEST_F(Sqlite_Store_Test, A_Second_Copy_Of_The_Game_Reads_But_Never_Writes) {
  Save_Earlier("earlier");
  world.Expect_Errors();
  // Held by pointer so that this copy can quit in the middle of the test while the second lives
  // on.
  auto first = std::make_unique<Sqlite_Store>(dir.string());
  // The order matters: on an existing database the first store to read becomes the one that may
  // write. The second one's read still succeeds, but already logs the error line.
  EXPECT_EQ(first->Get("Saved_Data").value, "earlier");
  Sqlite_Store second(dir.string());
  EXPECT_EQ(second.Get("Saved_Data").value, "earlier") << "the second copy still shows the progress";
  ASSERT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_NE(world.Error_Lines()[0].find("in use by another copy of the game"), std::string::npos);
  EXPECT_NE(world.Error_Lines()[0].find(dir.string()), std::string::npos);

  second.Set("Saved_Data", "second");
  EXPECT_FALSE(second.Commit());
  first->Set("Saved_Data", "first");
  EXPECT_TRUE(first->Commit());
  second.Set("Saved_Data", "second again");
  EXPECT_FALSE(second.Commit()) << "not even once the first has saved";
  EXPECT_EQ(world.Error_Lines().size(), 1u) << "said once";

  // The second store is still open here, so the next one can save only if a refused copy holds
  // nothing itself.
  first.reset();  // the first copy quits
  Sqlite_Store next(dir.string());
  EXPECT_EQ(next.Get("Saved_Data").value, "first");
  next.Set("Saved_Data", "next");
  EXPECT_TRUE(next.Commit()) << "the next run saves";
}

TEST_F(Sqlite_Store_Test, Two_Fresh_Copies_Leave_The_New_Directory_To_The_First_That_Saves) {
  world.Expect_Errors();
  // With no directory yet there is nothing for a read to claim, so both copies read Absent without
  // a complaint. The first successful commit settles who owns the place, and the other learns of
  // it at its own commit.
  Sqlite_Store first(dir.string()), second(dir.string());
  EXPECT_EQ(first.Get("Saved_Data").status, Read_Status::Absent);
  EXPECT_EQ(second.Get("Saved_Data").status, Read_Status::Absent);
  first.Set("Saved_Data", "first");
  ASSERT_TRUE(first.Commit());
  second.Set("Saved_Data", "second");
  EXPECT_FALSE(second.Commit());
  EXPECT_EQ(first.Get("Saved_Data").value, "first");
  EXPECT_EQ(world.Error_Lines().size(), 1u);
}

// One way for the file to vanish from under an open store. "take" receives the directory and the
// file, and "said" is the part of the log message that tells a missing file from a replaced one.
struct Gone_Case {
  const char* what;
  std::function<void(const fs::path& dir, const fs::path& file)> take;
  const char* said;
};

class Sqlite_Gone_Test : public Sqlite_Store_Test, public testing::WithParamInterface<Gone_Case> {};

TEST_P(Sqlite_Gone_Test, The_Next_Commit_Writes_Everything_At_Its_Place_Again) {
  {
    Sqlite_Store store(dir.string());
    store.Set("Saved_Data", "one");
    store.Set_Bytes("Saved_Data_Unreadable", kNot_Text);
    ASSERT_TRUE(store.Commit());
    // The store is still open at this point. On POSIX systems an open handle goes on working after
    // its file is deleted or renamed, so a store that did not check the path would save "two"
    // where the next start never looks.
    GetParam().take(dir, File());

    store.Set("Saved_Data", "two");
    ASSERT_TRUE(store.Commit()) << "the save is not lost";
    EXPECT_TRUE(world.Log_Contains(GetParam().said));
    EXPECT_TRUE(world.Log_Contains(File().string()));
    // A further save shows that the store has settled on the new file and not just rescued one
    // commit.
    store.Set("Saved_Data", "three");
    EXPECT_TRUE(store.Commit());
  }
  Sqlite_Store next(dir.string());  // the next start
  EXPECT_EQ(next.Get("Saved_Data").value, "three");
  // This key was set only before the file went, so it can be here only if the store carried its
  // old contents over, and the next line checks that it stayed a blob.
  EXPECT_EQ(next.Get("Saved_Data_Unreadable").value, kNot_Text) << "what the file held comes along";
  EXPECT_EQ(Stored_Type(File(), "Saved_Data_Unreadable"), "blob");
}

// The copy has the same name and contents as the original, so only the file's identity on disk
// gives the swap away. Renaming over the old file means the path is never empty in between.
void Replace_With_A_Copy(const fs::path& file) {
  const fs::path copy = file.string() + ".copy";
  fs::copy_file(file, copy);
  fs::rename(copy, file);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sqlite_Gone_Test,
    testing::Values(Gone_Case{"removed", [](const fs::path&, const fs::path& f) { fs::remove(f); }, "was removed or moved away"},
                    Gone_Case{"moved", [](const fs::path& d, const fs::path& f) { fs::rename(f, d / "backup.sqlite3"); },
                              "was removed or moved away"},
                    Gone_Case{"directory_removed", [](const fs::path& d, const fs::path&) { fs::remove_all(d); },
                              "was removed or moved away"},
                    Gone_Case{"replaced_by_a_copy", [](const fs::path&, const fs::path& f) { Replace_With_A_Copy(f); },
                              "was replaced by another file"}),
    test::Case_Named_By<&Gone_Case::what>{});

TEST_F(Sqlite_Store_Test, A_Moved_File_Is_Left_As_It_Was) {
  Sqlite_Store store(dir.string());
  store.Set("Saved_Data", "one");
  ASSERT_TRUE(store.Commit());
  fs::rename(File(), dir / "backup.sqlite3");
  store.Set("Saved_Data", "two");
  ASSERT_TRUE(store.Commit());
  fs::create_directories(dir / "elsewhere");
  // A store looks for a fixed file name, so the backup gets that name back, in a directory of its
  // own where the store still open above does not interfere.
  fs::rename(dir / "backup.sqlite3", dir / "elsewhere" / "sortie.sqlite3");
  Sqlite_Store moved((dir / "elsewhere").string());
  EXPECT_EQ(moved.Get("Saved_Data").value, "one") << "the moved file is not written behind the player's back";
}

// Records every file SQLite deletes and whether it asked for the directory to
// be synced after it.
struct Delete_Recorder {
  // SQLite calls xDelete as a plain function with no object of ours, so the state is static and
  // only one recorder may exist at a time.
  static inline sqlite3_vfs* real = nullptr;
  static inline sqlite3_vfs recorder{};
  static inline std::vector<std::pair<std::string, int>> deletes;
  static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    deletes.emplace_back(name, syncDir);
    // The call is passed on with the real VFS, not the recorder, so files are deleted as usual.
    return real->xDelete(real, name, syncDir);
  }
  Delete_Recorder() {
    real = sqlite3_vfs_find(nullptr);
    // Copying the whole VFS leaves every other operation as the platform has it; only the name and
    // the delete are changed.
    recorder = *real;
    recorder.zName = "sortie-delete-recorder";
    recorder.xDelete = Delete;
    deletes.clear();
    // The 1 makes this the default VFS. Connections opened earlier keep the old one, so the
    // recorder must exist before the store under test.
    sqlite3_vfs_register(&recorder, 1);
  }
  ~Delete_Recorder() {
    sqlite3_vfs_unregister(&recorder);
    sqlite3_vfs_register(real, 1);
  }
};

TEST_F(Sqlite_Store_Test, A_Commit_Syncs_The_Directory_After_Its_Journal_Goes) {
  // Declared ahead of the stores, so each of them has closed before the real VFS becomes the
  // default again.
  Delete_Recorder recorder;
  for (int run = 0; run < 2; ++run) {  // made by the commit, then opened as it is
    Sqlite_Store store(dir.string());
    (void)store.Get("Saved_Data");
    store.Set("Saved_Data", "v" + std::to_string(run));
    ASSERT_TRUE(store.Commit());
  }
  int journals = 0;
  for (const auto& [name, syncDir] : Delete_Recorder::deletes) {
    if (name != File().string() + "-journal") continue;
    ++journals;
    // SQLite passes 1 here when synchronous is EXTRA; at FULL it deletes the journal without
    // syncing the directory. A journal that came back after a power cut would be rolled back at
    // the next open, undoing a save already reported as done.
    EXPECT_EQ(syncDir, 1) << "a power cut after the commit returned must not bring the journal back";
  }
  // The exact count also guards the loop above: with a write-ahead log there would be no such
  // journal, and its check would pass without looking at anything.
  EXPECT_EQ(journals, 2) << "one journal a commit, deleted";
}

}  // namespace
}  // namespace sortie
