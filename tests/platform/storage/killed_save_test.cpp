// Saves survive a killed process: a child process runs frames of a scene that
// saves every few frames into a real database and is killed at random moments.
// Every document left behind must read, and be the last one the child
// reported saved or the one it was writing, never a mix or nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "game/core/data_save_manager.h"
#include "game/core/general_settings.h"
#include "game/core/saved_data.h"
#include "platform/backend/sqlite/sqlite_store.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage_location.h"
#include "support/test_world.h"

namespace sortie {
namespace {
namespace fs = std::filesystem;

// The whole document follows from the points, so any mix of two saves shows.
Saved_Data Document_For(int points) {
  Saved_Data d;
  d.Saved_Score_Record.Total_Points = points;
  d.Saved_Score_Record.Kills_Fighter = points * 3;
  for (int i = 0; i < 20; ++i) {
    d.Saved_Scene_Names.push_back("Mission_" + std::to_string(i + 1));
    Scene_Record r;
    r.Scene_Title = std::string(40, static_cast<char>('a' + (points + i) % 26));
    r.Cleared_Times = points;
    r.Best_Shot_Dist = static_cast<float>(points) / 7.0f;
    d.Saved_Scene_Records.push_back(r);
  }
  return d;
}

void Apply(const Saved_Data& d) {
  General_Settings_CS::Current_Score_Record = d.Saved_Score_Record;
  General_Settings_CS::Scene_Record_Dic.clear();
  for (size_t i = 0; i < d.Saved_Scene_Names.size(); ++i)
    General_Settings_CS::Scene_Record_Dic[d.Saved_Scene_Names[i]] = d.Saved_Scene_Records[i];
}

// Every third frame: one point more, the records to match, and a save.
class Busy_Saver : public Behaviour {
 public:
  int ackPipe = -1;
  void Update() override {
    if (++frames % 3) return;
    Apply(Document_For(General_Settings_CS::Current_Score_Record.Total_Points + 1));
    int32_t points = Data_Save_Manager_CS::Save() ? General_Settings_CS::Current_Score_Record.Total_Points : -1;
    if (write(ackPipe, &points, sizeof points) != sizeof points) _exit(4);
  }
  int frames = 0;
};

[[noreturn]] void Run_Child(const fs::path& dir, int ackPipe) {
  test::Reset_Everything();
  Log::Set_Sink([ackPipe](const Log_Line& line) {
    if (line.level != Log_Level::Error) return;
    const int32_t failed = -1;
    (void)!write(ackPipe, &failed, sizeof failed);
  });
  Install_Sqlite_Store();
  Storage_Location::Set_Data_Directory(dir.string());
  Scene_Manager::Register("Busy", [ackPipe](Scene& s) {
    Game_Object& o = s.Create_Object("Busy");
    o.Add_Component<Data_Save_Manager_CS>();  // reads the last run's save
    o.Add_Component<Busy_Saver>().ackPipe = ackPipe;
  });
  Scene_Manager::Load_Scene_Now("Busy");
  for (;;) Engine::Run_Frame(1.0 / 60.0);
}

int Stored_Points(const fs::path& dir) {
  Sqlite_Store store(dir.string());
  const Read_Result r = store.Get(kSaved_Data_Key);
  if (r.status == Read_Status::Absent) return 0;
  EXPECT_EQ(r.status, Read_Status::Found);
  const Saved_Data_Reading reading = Read_Saved_Data(r.value);
  EXPECT_TRUE(reading.ok) << reading.problem;
  const int points = reading.data.Saved_Score_Record.Total_Points;
  EXPECT_EQ(r.value, Write_Saved_Data(Document_For(points))) << "a whole document, never a mix";
  return points;
}

TEST(Killed_Save_Test, Every_Killed_Run_Leaves_The_Old_Document_Or_The_New_One) {
  test::Test_World world;
  const fs::path dir = fs::path(testing::TempDir()) / ("sortie_killed_" + std::to_string(getpid()));
  fs::remove_all(dir);
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> delayMicros(15000, 60000);  // a run starts in about 20 ms
  int points = 0, killedMidRun = 0, midTransaction = 0;
  const auto began = std::chrono::steady_clock::now();
  for (int kill = 0; kill < 200 && !HasFailure(); ++kill) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(acks[0]);
      Run_Child(dir, acks[1]);
    }
    close(acks[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << status;

    int last = points;  // what the device held when the child started
    int32_t ack = 0;
    while (read(acks[0], &ack, sizeof ack) == sizeof ack) {
      ASSERT_EQ(ack, last + 1) << "the child reported an error line or a refused save";
      last = ack;
    }
    close(acks[0]);
    std::error_code ec;
    if (fs::file_size(dir / "sortie.sqlite3-journal", ec) > 0 && !ec) ++midTransaction;
    const int stored = Stored_Points(dir);
    EXPECT_TRUE(stored == last || stored == last + 1) << "stored " << stored << ", last reported " << last;
    if (stored != last) ++killedMidRun;
    points = stored;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  RecordProperty("saves", points);
  RecordProperty("killedAfterCommitBeforeReport", killedMidRun);
  RecordProperty("killedInATransaction", midTransaction);
  EXPECT_GT(midTransaction, 10) << "the kills land inside saves";
  EXPECT_GT(points, 200) << "the runs saved, and each went on from the last one's save";
  EXPECT_LT(seconds, 30.0);
  fs::remove_all(dir);
}

// Two copies of the game on one data directory: while the first runs, the
// second saves nothing over it; once the first is killed, the next one saves.
TEST(Killed_Save_Test, A_Second_Copy_Saves_Nothing_Until_The_First_Is_Gone) {
  test::Test_World world;
  const fs::path dir = fs::path(testing::TempDir()) / ("sortie_two_copies_" + std::to_string(getpid()));
  fs::remove_all(dir);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    close(ready[0]);
    Sqlite_Store store(dir.string());
    store.Set("Saved_Data", "first");
    const char ok = store.Commit() ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    for (;;) pause();  // runs on, holding the directory
  }
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  EXPECT_EQ(ok, 'y');

  world.Expect_Errors();
  {
    Sqlite_Store second(dir.string());
    EXPECT_EQ(second.Get("Saved_Data").value, "first");
    second.Set("Saved_Data", "second");
    EXPECT_FALSE(second.Commit());
    ASSERT_EQ(world.Error_Lines().size(), 1u);
    EXPECT_NE(world.Error_Lines()[0].find("in use by another copy of the game"), std::string::npos);
  }
  ASSERT_EQ(::kill(first, SIGKILL), 0);
  ASSERT_EQ(waitpid(first, nullptr, 0), first);
  Sqlite_Store next(dir.string());
  EXPECT_EQ(next.Get("Saved_Data").value, "first") << "the second copy wrote nothing";
  next.Set("Saved_Data", "next");
  EXPECT_TRUE(next.Commit()) << "a killed copy holds nothing";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sortie
