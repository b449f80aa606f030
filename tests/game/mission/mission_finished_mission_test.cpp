// The first mission won end to end: every enemy destroyed through its damage
// control, the result screen as authored (both languages), its buttons by
// name, and what the records keep.
#include <gtest/gtest.h>

#include "app/runner/game_trace_fields.h"
#include "app/runner/trace_fields.h"
#include "content/scenes/mission_list.h"
#include "game/core/general_settings.h"
#include "game/core/saved_data.h"
#include "game/enemy/damage_control_base.h"
#include "game/mission/mission_finished.h"
#include "game/mission/score_manager.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage_location.h"
#include "platform/system/device.h"
#include "platform/system/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_frame.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Plays the authored first mission; the parameter is true for Japanese and false for English.
class Mission_01_Result : public ::testing::TestWithParam<bool> {
 protected:
  // Destroys every unit still standing, from far enough for the long shot.
  void Destroy_Every_Enemy() {
    // The score manager belongs to the loaded mission, so this may be called only after the scene
    // is built and has started.
    const Score_Manager_CS& score = *Score_Manager_CS::Instance;
    // The round limit keeps a mission that never ends from hanging the test; the caller then fails
    // on its own check of the result.
    for (int round = 0; round < 120 && !score.Is_Ended(); ++round) {
      // The units are searched again each round because the bases send new fighters. The first
      // argument, 450, is the distance that later appears as the best shot and meets the long-shot
      // achievement; the second is large enough to destroy a unit at once.
      for (NPC_Damage_Control_Base_CS* unit : world.scene().Find_Objects_Of_Type<NPC_Damage_Control_Base_CS>())
        unit->Set_Damage(450, 1e9f);
      world.Step();
      // The fighter bases send their returns a while after each kill.
      if (!score.Is_Ended() && score.Enemy_Count() <= 0) world.Advance_Seconds(1, 1.0 / 20);
    }
  }
  void Click(const char* name) {
    // The button is found by its authored name and must be interactable, so a renamed or disabled
    // button fails here with its name.
    Game_Object* o = world.scene().Find(name);
    ASSERT_NE(o, nullptr) << name;
    Button* button = o->Get_Component<Button>();
    ASSERT_TRUE(button && button->Is_Interactable()) << name;
    button->Click();
  }
  Test_World world;
};

TEST_P(Mission_01_Result, Shows_The_Result_Pays_And_Leaves_For_The_Menu) {
  const bool japanese = GetParam();
  // The language is chosen before the mission is built, so the texts are set up in it from the
  // start.
  Device::Override_Language(japanese ? System_Language::Japanese : System_Language::English);
  // A bare scene is enough as the target of the menu button.
  world.Add_Scene("Menu", [](Scene&) {});
  world.Load(content::Campaign_Mission_Builder("Mission_01"), "Mission_01");
  // These frames let the units report to the score manager before its counts are read.
  world.Step(2);
  General_Settings_CS::Current_Score_Record.Total_Points = 1000;  // after the sortie's cost
  // Enemies_Left also counts fighters that have not taken off: two bases with two returns each add
  // 4 to the units now present.
  EXPECT_EQ(Score_Manager_CS::Instance->Enemies_Left(), Score_Manager_CS::Instance->Enemy_Count() + 2 * 2)
      << "each fighter base owes two returns";
  Destroy_Every_Enemy();
  ASSERT_TRUE(Score_Manager_CS::Instance->Is_Completed());
  EXPECT_EQ(Score_Manager_CS::Instance->Enemies_Left(), 0);
  EXPECT_EQ(Score_Manager_CS::Instance->Current_Score_Data().Kills_Dic.find("Fighter")->second, 2 * 3)
      << "two bases, each with its first fighter and two returns; then the sky stays clear";

  const Mission_Finished_CS& result = *Mission_Finished_CS::Instance;
  const int paid = result.Result().sortiePoints;
  // A lower bound that does not depend on the authored values: 100 for the clear and at least 10
  // for each of 11 kills, 210 in all.
  EXPECT_GE(paid, 100 + 11 * 10) << "the clear and every kill";
  EXPECT_EQ(General_Settings_CS::Current_Score_Record.Total_Points, 1000 + paid) << "paid at once";
  const Scene_Record& record = General_Settings_CS::Scene_Record_Dic.find("Mission_01")->second;
  EXPECT_TRUE(record.Is_Cleared);
  EXPECT_TRUE(record.No_Continue);
  // The units were destroyed through their damage control and no bullet was counted as a hit, and
  // flying without the reticle earns nothing unless something was hit.
  EXPECT_FALSE(record.No_Reticle) << "not a single bullet hit";
  EXPECT_EQ(record.Best_Shot_Dist, 450);
  // Reads the stored text back through the real reader, which shows that the payment was written
  // before the screen has displayed anything.
  const Saved_Data_Reading saved = Read_Saved_Data(Storage_Location::Store().Get(kSaved_Data_Key).value);
  ASSERT_TRUE(saved.ok) << saved.problem;
  EXPECT_EQ(saved.data.Saved_Score_Record.Total_Points, 1000 + paid);

  world.Advance_Seconds(3);
  const Text* message = world.scene().Find("Finished_Message_Text")->Get_Component<Text>();
  EXPECT_EQ(message->text, japanese ? "ミッション完了" : "Mission Completed");
  // Seven seconds after the end the achievements have been counted and the Next button is there.
  world.Advance_Seconds(4);
  Click("Next_Button");
  // The score window needs 1 s before its first row and 0.4 s per row; the other half second
  // covers the closing of the achievements window.
  world.Advance_Seconds(1.5 + 0.4 * double(result.Rows().size()));
  ASSERT_EQ(result.Current_Phase(), Mission_Finished_CS::Phase::Done);
  EXPECT_EQ(world.scene().Find("Score_Total_Text")->Get_Component<Text>()->text,
            std::to_string(1000 + paid) + "pt");
  EXPECT_NE(world.scene().Find("Name_Cell_0"), nullptr);

  // The trace reads the same screen and the records behind it.
  runner::Trace_Fields::Clear();
  runner::Register_Result_Trace_Fields();
  nlohmann::ordered_json line;
  runner::Trace_Fields::Write(line);
  runner::Trace_Fields::Clear();
  const auto& traced = line["result"];
  EXPECT_EQ(traced["phase"], "done");
  ASSERT_EQ(traced["achievements"].size(), 7u);
  EXPECT_EQ(traced["achievements"][0]["name"], "Is_Cleared");
  EXPECT_EQ(traced["achievements"][0]["earned"], true);
  EXPECT_EQ(traced["achievements"][3]["earned"], false) << "no reticle needs a hit";
  EXPECT_EQ(traced["rowsShown"], result.Rows().size());
  EXPECT_EQ(traced["points"], paid);
  EXPECT_EQ(traced["total"], 1000 + paid);
  EXPECT_EQ(line["records"]["Total_Points"], 1000 + paid);
  EXPECT_EQ(line["records"]["Selected_Scene_Name"], "Mission_01");
  EXPECT_EQ(line["records"]["Scene_Record"]["Cleared_Times"], 1);
  EXPECT_EQ(traced["difficulty"], "normal");
  // Level 1 is Normal, the number behind the name that the trace and the score window show.
  EXPECT_EQ(line["records"]["Scene_Record"]["Cleared_Difficulty"], 1);
  EXPECT_EQ(world.scene().Find("Difficulty_Text")->Get_Component<Text>()->text,
            japanese ? "難易度：ノーマル" : "Difficulty: Normal");

  Click("Menu_Button");
  // The change of scene waits for the fade, so a single frame would not be enough here.
  world.Advance_Seconds(1.1);  // behind the fade-out
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Menu");
  EXPECT_EQ(General_Settings_CS::Current_Score_Record.Total_Points, 1000 + paid);
  EXPECT_TRUE(world.Error_Lines().empty());
}

// Where a graphic is drawn, as a screen rectangle; `inner` narrows it to the
// part of its box a text's lines cover (centred, as the message is).
Rect_Box Drawn_Rect(const Scene& scene, const Graphic* graphic, bool inner = false) {
  // Lays the interface out again and returns the box of the first match on any canvas.
  for (const Laid_Out_Canvas& canvas : Lay_Out_Interface(scene))
    for (const Drawn_Graphic& g : canvas.graphics) {
      if (g.graphic != graphic) continue;
      Rect_Box box = g.placement.box;
      if (inner) {
        // The cast holds only for a Text, so `inner` may be passed for texts alone. Half the size
        // of the laid-out lines is taken to either side of the centre: a 200-wide line in a
        // 600-wide box leaves the middle 200.
        const Vec2 half = static_cast<const Text*>(graphic)->Layout_In(box).size * 0.5f;
        box = {box.Center() - half, box.Center() + half};
      }
      // The rectangle starts inside out, so the first corner replaces both ends and the others can
      // only widen it.
      Rect_Box out{Vec2(1e9f), Vec2(-1e9f)};
      // The corners go through the canvas transform one by one, which gives the right bounds even
      // if the box is scaled or turned.
      for (Vec2 corner : g.placement.toScreen.Corners(box)) {
        out.min = glm::min(out.min, corner);
        out.max = glm::max(out.max, corner);
      }
      return out;
    }
  return {};  // not drawn: covers nothing
}

// On a wide phone, a desktop and a four-by-three tablet alike.
TEST_P(Mission_01_Result, The_Finished_Message_Keeps_Clear_Of_The_Options_Gear) {
  Device::Override_Language(GetParam() ? System_Language::Japanese : System_Language::English);
  for (const Vec2 size : {Vec2(2400, 1080), Vec2(1280, 720), Vec2(1024, 768)}) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    // The size is set before the load, and the mission is loaded anew for each size, so the layout
    // belongs to the screen being tested.
    Screen::Set_Size(int(size.x), int(size.y));
    world.Load(content::Campaign_Mission_Builder("Mission_01"), "Mission_01");
    world.Step(2);
    const Scene& scene = world.scene();
    const Graphic* gear = scene.Find("Options_Button")->Get_Component<Image>();
    // An undrawn graphic gives an empty rectangle, which would pass as clear of anything. This
    // check and the one on the message's width rule that out.
    ASSERT_GT(Drawn_Rect(scene, gear).Size().x, 10) << "the gear is drawn during the sortie";
    Destroy_Every_Enemy();
    world.Advance_Seconds(2);  // the message has landed
    const Text* message = scene.Find("Finished_Message_Text")->Get_Component<Text>();
    // The message is measured by its lines, since its box may be far wider than the words; the
    // gear is measured by its whole image.
    const Rect_Box text = Drawn_Rect(scene, message, true), button = Drawn_Rect(scene, gear);
    ASSERT_GT(text.Size().x, 100) << "the message is drawn";
    // Two rectangles are apart if there is a gap on at least one axis. Touching edges count as
    // overlapping, because the comparisons are strict.
    const bool apart = text.max.x < button.min.x || button.max.x < text.min.x || text.max.y < button.min.y ||
                       button.max.y < text.min.y;
    EXPECT_TRUE(apart) << "message x " << text.min.x << ".." << text.max.x << ", gear x " << button.min.x << ".."
                       << button.max.x;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, Mission_01_Result, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Japanese" : "English"); });

}  // namespace
}  // namespace sortie::test
