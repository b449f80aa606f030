// One save with a full set of records (20 missions, 8 aircraft): the
// document written and committed to the desktop's database, synchronously,
// as a pause or a mission result does it. Report the median of the runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "game/core/data_save_manager.h"
#include "game/core/general_settings.h"
#include "game/core/saved_data.h"
#include "platform/backend/sqlite/sqlite_store.h"
#include "platform/storage/storage_location.h"

namespace {
using namespace sortie;
using S = General_Settings_CS;

void Fill_Records() {
  S::Reset();
  S::Current_Score_Record.Total_Points = 1'234'567;
  for (int i = 1; i <= 20; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Mission_%02d", i);
    Scene_Record& r = S::Find_Or_Add_Scene_Record(name);
    r.Scene_Title = "Operation " + std::to_string(i);
    r.Scene_Title_JPN = "作戦 " + std::to_string(i);
    r.Is_Locked = false;
    r.Is_Cleared = r.No_Boost = r.Hit_Rate = true;
    r.Cleared_Times = 3 * i;
    r.Best_Hit_Rate = 100.0f / (i + 2);
    r.Best_Shot_Dist = 17.3f * i;
  }
  for (int i = 1; i <= 8; ++i) {
    Player_Record& p = S::Find_Or_Add_Player_Record("Aircraft_" + std::to_string(i));
    p.Player_Name = "Aircraft " + std::to_string(i);
    p.Player_Name_JPN = "機体 " + std::to_string(i);
  }
  S::savedDataRead = true;
}

void BM_Save_To_Database(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("sortie_bench_save_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  Install_Sqlite_Store();
  Storage_Location::Set_Data_Directory(dir.string());
  Fill_Records();
  Data_Save_Manager_CS::Save();  // the database made once, as after the first run
  for (auto _ : state) {
    ++S::Current_Score_Record.Total_Points;
    if (!Data_Save_Manager_CS::Save()) state.SkipWithError("the save failed");
  }
  state.counters["bytes"] = static_cast<double>(Data_Save_Manager_CS::Last_Saved_Text().size());
  Storage_Location::Reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Save_To_Database)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The document alone, without the disk.
void BM_Write_Document(benchmark::State& state) {
  Fill_Records();
  Saved_Data d;
  for (const auto& [n, r] : S::Scene_Record_Dic) {
    d.Saved_Scene_Names.push_back(n);
    d.Saved_Scene_Records.push_back(r);
  }
  for (auto _ : state) benchmark::DoNotOptimize(Write_Saved_Data(d));
}
BENCHMARK(BM_Write_Document)->Unit(benchmark::kMicrosecond);

}  // namespace
