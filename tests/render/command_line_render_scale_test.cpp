// A picture taken with --render-scale is drawn at that scale in a scene
// whose options window applies the saved rendering step as it starts, and
// the saved step is left as the player chose it.
#include <gtest/gtest.h>

#include "app/window_app.h"
#include "content/scene_list.h"
#include "game/core/general_settings.h"
#include "game/core/saved_data.h"
#include "platform/render/render_settings.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage_location.h"
#include "picture_checks.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;

struct Taken {
  Picture picture;
  float appliedScale = 0;
};

class Command_Line_Render_Scale : public ::testing::Test {
 protected:
  void SetUp() override {
    content::Register_Scenes();
    // The player once picked full resolution (step 0) and it was saved.
    Storage_Location::Set_Store_Opener([this](const std::string&) {
      auto s = std::make_unique<Memory_Store>();
      s->values["Saved_Data"] = R"({"Saved_Option_Data":{"Rendering_Index":0}})";
      store = s.get();
      return s;
    });
  }

  Taken Take(float renderScale) {
    app::Screenshot_Options options;
    options.scene = "Mission_01";
    options.width = kWidth;
    options.height = kHeight;
    options.seconds = 2;
    options.renderScale = renderScale;
    Taken taken;
    taken.picture = app::Capture_Scene(options, {}, [&] { taken.appliedScale = Render_Settings::Render_Scale(); });
    EXPECT_EQ(General_Settings_CS::Current_Option_Data.Rendering_Index, 0) << "at " << renderScale;
    return taken;
  }

  Test_World world;
  Memory_Store* store = nullptr;
};

TEST_F(Command_Line_Render_Scale, WinsOverTheSavedStepForThatRunAndIsNotSaved) {
  const Taken quarter = Take(0.25f);
  const Taken full = Take(1.0f);
  ASSERT_FALSE(quarter.picture.rgba.empty());
  ASSERT_FALSE(full.picture.rgba.empty());
  EXPECT_FLOAT_EQ(quarter.appliedScale, 0.25f);
  EXPECT_FLOAT_EQ(full.appliedScale, 1.0f);
  // The aircraft and the islands, clear of the HUD's corners.
  const Region scene{0.25f, 0.50f, 0.75f, 0.68f};
  EXPECT_LT(Sharpness(quarter.picture, scene), 0.8f * Sharpness(full.picture, scene));
  ASSERT_NE(store, nullptr);
  const auto saved = store->values.find("Saved_Data");
  ASSERT_NE(saved, store->values.end());
  EXPECT_EQ(Read_Saved_Data(saved->second).data.Saved_Option_Data.Rendering_Index, 0);
  EXPECT_FALSE(Render_Settings::Render_Scale_Is_Forced()) << "the scale goes with the picture's run";
}

}  // namespace
}  // namespace sortie::test
