// The player is told on screen when a save fails, in the game's language,
// for a few seconds of real time (also while paused), and never otherwise.
#include "content/presentation/save_notice.h"

#include <gtest/gtest.h>

#include "game/core/data_load_manager.h"
#include "game/core/data_save_manager.h"
#include "game/presentation/save_notice.h"
#include "platform/object/game_object.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage_location.h"
#include "platform/system/device.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie {
namespace {

struct Language_Case {
  const char* what;
  System_Language language;
  const char* shown;
};

class Save_Notice_Test : public testing::TestWithParam<Language_Case> {
 protected:
  Save_Notice_Test() {
    // The opener and the language are set before the load and before the notice is built, so both
    // already work with them. The returned pointer owns the store; the fixture keeps a plain
    // pointer to it, so that a test can make its writes fail later.
    Storage_Location::Set_Store_Opener([this](const std::string&) {
      auto s = std::make_unique<Memory_Store>();
      store = s.get();
      return s;
    });
    Device::Override_Language(GetParam().language);
    Data_Load_Manager_CS::Load();
    world.Load([this](Scene& s) { notice = &content::Add_Save_Notice(s); });
    world.Step(1);
  }
  // The override is held outside the fixture and would otherwise carry over into later tests.
  ~Save_Notice_Test() override { Device::Override_Language(std::nullopt); }

  const Game_Object& Strip() const { return *notice->noticeObject; }
  bool Shown() const { return Strip().Active_In_Hierarchy(); }

  test::Test_World world;
  Memory_Store* store = nullptr;
  UI_Save_Notice_CS* notice = nullptr;
};

TEST_P(Save_Notice_Test, A_Failed_Save_Is_Shown_For_Three_Seconds_Of_Real_Time) {
  ASSERT_TRUE(Data_Save_Manager_CS::Save());
  world.Step(2);
  EXPECT_FALSE(Shown()) << "a save that went through shows nothing";

  store->failWrites = true;
  EXPECT_FALSE(Data_Save_Manager_CS::Save());
  world.Step(1);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(notice->noticeText->text, GetParam().shown);

  // With the time scale at 0 only real time can end the notice. The frame stepped above and 2.9 s
  // make about 2.92 s, just short of three; 0.15 s more makes about 3.07 s, just past it.
  Time::Set_Time_Scale(0);  // the options window is open
  world.Advance_Seconds(2.9);
  EXPECT_TRUE(Shown()) << "paused, it still counts down";
  world.Advance_Seconds(0.15);
  EXPECT_FALSE(Shown());

  // Time is still stopped and writes still fail, so a notice that has already run out must start
  // afresh on the next failure.
  EXPECT_FALSE(Data_Save_Manager_CS::Save());
  world.Step(1);
  EXPECT_TRUE(Shown()) << "each failure shows again";
}

INSTANTIATE_TEST_SUITE_P(Cases, Save_Notice_Test,
                         testing::Values(Language_Case{"english", System_Language::English, "Could not save"},
                                         Language_Case{"japanese", System_Language::Japanese,
                                                       "セーブできませんでした"}),
                         test::Case_Named_By<&Language_Case::what>{});

}  // namespace
}  // namespace sortie
