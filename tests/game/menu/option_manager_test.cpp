// The options window in a mission as the player works it: every option is
// applied at once, saved, and in force again after a restart; the window
// pauses the mission while it is up and gives every canvas back its state;
// leaving for the menu refunds the sortie once, and not after it ended.
#include "game/menu/option_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/runner/game_trace_options.h"
#include "content/menu/options_window.h"
#include "content/player/aircraft_list.h"
#include "content/scenes/mission_stage.h"
#include "game/core/data_save_manager.h"
#include "game/core/game_controller.h"
#include "game/core/general_settings.h"
#include "game/core/saved_data.h"
#include "game/hud/fps_counter.h"
#include "game/mission/score_manager.h"
#include "game/player/damage_control.h"
#include "game/player/player_spawner.h"
#include "platform/audio/audio_mixer.h"
#include "platform/object/game_object.h"
#include "platform/render/render_settings.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage_location.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie {
namespace {

using S = General_Settings_CS;

// Keeps what the pause event says.
class Pause_Recorder : public Behaviour {
 public:
  // One entry per event in order of arrival, true for a pause and false for a resume, so a test
  // can check both the number and the order.
  std::vector<bool> events;
  void Pause(bool isPaused) { events.push_back(isPaused); }

 protected:
  // Adding and removing go with enabling and disabling, so a recorder that is gone is not called
  // by the static event.
  void On_Enable() override { Game_Controller_CS::Pause_Event.Add(Handler()); }
  void On_Disable() override { Game_Controller_CS::Pause_Event.Remove(Handler()); }

 private:
  // Built anew for both Add and Remove. Removal works because a handler bound to the same method
  // and object counts as the same one.
  Game_Controller_CS::Bool_Event::Handler Handler() {
    return Game_Controller_CS::Bool_Event::Handler::Bind<&Pause_Recorder::Pause>(this);
  }
};

// A mission with the game's aircraft and nothing to shoot, and an empty menu
// at build position 1 to go back to.
class Option_Manager_Test : public testing::Test {
 public:
  // Puts a store in memory in place of the device's and registers the two scenes. No scene is
  // loaded yet, so a test can still prepare saved data or points before Start_Mission.
  Option_Manager_Test() {
    Storage_Location::Set_Store_Opener([this](const std::string&) {
      auto s = std::make_unique<Memory_Store>();
      // The storage takes ownership of the store. The fixture keeps a bare pointer, to plant saved
      // text and to count commits.
      store = s.get();
      return s;
    });
    // Asks for the store at once so that the opener runs and the pointer is set. Tests write into
    // store->values before the first scene loads, which would otherwise go through a null pointer.
    Storage_Location::Store();
    // The order of these two calls gives the build positions: the stage gets 0 and the menu 1,
    // which the tests of the way back compare against.
    world.Add_Scene("Stage", [](Scene& scene) { Build_Stage(scene); });
    world.Add_Scene("Menu", [](Scene& scene) { scene.Create_Object("Menu_Canvas").Add_Component<Canvas>(); });
  }

  static void Build_Stage(Scene& scene) {
    content::Mission_Stage_Settings stage;
    stage.aircraftList = content::Aircraft_List();
    stage.startPosition = Vec3(0, 400, 0);
    content::Build_Mission_Stage(scene, stage);
    // Builds without the gun reticle get a stand-in, so its switch is seen.
    auto* window = scene.Find_Object_Of_Type<Option_Manager_CS>();
    if (!window->reticleObject) {
      Game_Object& reticle = scene.Create_Object("Reticle", &scene.Find("Mission_HUD")->transform);
      window->reticleObject = reticle;
    }
  }

  // Loads at once and runs one frame, so the window has applied the options before a test looks.
  void Start_Mission() {
    Scene_Manager::Load_Scene_Now("Stage");
    world.Step();
  }
  // A new run of the program on the same device.
  void Restart() {
    // Clears what a new process would not have: the engine, the options in memory, the
    // controller's statics and the instance slots. The store is left alone, as it plays the part
    // of the device's storage, so options that survive must have been read back from it.
    Engine::Reset();
    S::Reset();
    Game_Controller_CS::Reset_Statics();
    Instance_Slot_Base::Reset_All();
    Start_Mission();
  }

  Option_Manager_CS& Window() const { return *world.scene().Find_Object_Of_Type<Option_Manager_CS>(); }
  // Finds active objects only, so a click on a button in a hidden panel throws here. It throws
  // because a function that returns a reference cannot use the ASSERT macros; the exception fails
  // the test.
  Game_Object& Object(const char* name) const {
    Game_Object* o = world.scene().Find(name);
    if (!o) throw std::runtime_error(std::string("no active object named ") + name);
    return *o;
  }
  Toggle& Switch(const char* name) const { return *Object(name).Get_Component<Toggle>(); }
  // Goes through Object, so the panel that holds the button must have been brought up first, as a
  // player would have to do.
  void Click(const char* name) const { Object(name).Get_Component<Button>()->Click(); }
  // The toggle's own click, as a finger gives it.
  void Tap(const char* name) const { Switch(name).On_Pointer_Click(Pointer_Event{}); }
  // Starts from 1, which no test expects, so a failed read cannot pass for the 0 of a sound that
  // is on.
  static float Decibels(const char* parameter) {
    float db = 1;
    EXPECT_TRUE(Audio_Mixer::Main()->Get_Float(parameter, db));
    return db;
  }
  // Whether the object of that name is switched on, found even when it is not.
  bool Is_Active(const char* name) const {
    for (Game_Object* root : world.scene().Root_Objects())
      if (const Game_Object* o = Named(*root, name)) return o->Active_Self();
    // An unknown name fails the test. Returning false alone would let a misspelt name satisfy
    // EXPECT_FALSE.
    ADD_FAILURE() << "no object named " << name;
    return false;
  }
  // Searches depth first, the object itself before its children, and returns the first match.
  // Inactive children are visited too.
  static const Game_Object* Named(const Game_Object& o, std::string_view name) {
    if (o.name == name) return &o;
    for (Transform* child : o.transform.Children())
      if (const Game_Object* found = Named(child->gameObject(), name)) return found;
    return nullptr;
  }
  // Reads the options back from the stored text with the game's own reader. With nothing saved it
  // returns the defaults, so a check for a default value says little unless a commit is checked as
  // well.
  Option_Data Saved_Options() const {
    const auto found = store->values.find("Saved_Data");
    if (found == store->values.end()) return {};
    return Read_Saved_Data(found->second).data.Saved_Option_Data;
  }
  Canvas& Canvas_Of(const char* name) const { return *Object(name).Get_Component<Canvas>(); }
  // The counter can be hidden by its text or by the component itself, so both must be enabled.
  bool Fps_Text_Shown() const {
    const auto* counter = world.scene().Find_Object_Of_Type<UI_FPS_Counter_CS>();
    return counter->thisText->Is_Enabled() && counter->Is_Enabled();
  }

  test::Test_World world;
  Memory_Store* store = nullptr;
};

// The expected steps are the defaults: rendering step 1 of 0 to 3, sea quality 1 for the simple
// sea, and level 1 for Normal.
TEST_F(Option_Manager_Test, A_First_Run_Shows_And_Applies_The_Defaults_Without_Saving_Them) {
  Start_Mission();
  EXPECT_EQ(Render_Settings::Render_Scale(), 0.75f);
  EXPECT_TRUE(Is_Active("Sea_Simple"));
  EXPECT_FALSE(Is_Active("Sea_High"));
  EXPECT_TRUE(Is_Active("Reticle"));
  EXPECT_TRUE(Is_Active("Radar"));
  EXPECT_FALSE(Fps_Text_Shown()) << "the frame counter is off until asked for";
  EXPECT_EQ(Decibels("BGM"), 0.0f);
  EXPECT_EQ(Decibels("SE"), 0.0f);

  const Option_Manager_CS& window = Window();
  // The sizes are asserted first, as the lines below index into these lists.
  ASSERT_EQ(window.Rendering_Toggles().size(), 4u);
  ASSERT_EQ(window.Sea_Quality_Toggles().size(), 2u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(window.Rendering_Toggles()[i]->Is_On(), i == 1) << "rendering step " << i;
  EXPECT_TRUE(window.Sea_Quality_Toggles()[1]->Is_On());
  EXPECT_FALSE(window.Sea_Quality_Toggles()[0]->Is_On());
  ASSERT_EQ(window.Difficulty_Toggles().size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(window.Difficulty_Toggles()[i]->Is_On(), i == 1) << "Normal, level " << i;
  for (const char* on : {"Reticle_Toggle", "Radar_Toggle", "BGM_Toggle", "Sound_Toggle"})
    EXPECT_TRUE(Switch(on).Is_On()) << on;
  for (const char* off : {"Invert_Pitch_Toggle", "Novice_Mode_Toggle", "FPS_Toggle"})
    EXPECT_FALSE(Switch(off).Is_On()) << off;
  // Setting the toggles to match the options must not count as the player changing them. Otherwise
  // a first run would write and save the defaults.
  EXPECT_EQ(S::Current_Option_Data, Option_Data{}) << "showing the options does not write them";
  EXPECT_EQ(store->commits, 0);
  // Find sees active objects only, so null here means that the button is hidden.
  EXPECT_EQ(world.scene().Find("Back_To_Menu_Button"), nullptr) << "behind the warning";

  // The state written into a run's trace must agree with what the window and the renderer show.
  const auto trace = runner::Options_Field();
  EXPECT_EQ(trace["Rendering_Index"], 1);
  EXPECT_EQ(trace["renderScale"], 0.75f);
  EXPECT_EQ(trace["isOpen"], false);
  EXPECT_EQ(trace["Difficulty_Index"], 1);
  EXPECT_EQ(trace["difficulty"], "normal");
}

// One option as three steps: change works the window, written checks the data, applied checks the
// scene. They get the fixture as const, which is why its helpers are public and const.
struct Option_Case {
  const char* what;
  std::function<void(const Option_Manager_Test&)> change;
  // The option as it must be written, and what the scene must show.
  std::function<bool(const Option_Data&)> written;
  // Called twice, once with the window open right after the change and once in the restarted
  // mission, where nobody has opened it. It must therefore check only what holds in both.
  std::function<void(const Option_Manager_Test&)> applied;
};

class Option_Case_Test : public Option_Manager_Test, public testing::WithParamInterface<Option_Case> {};

// Changes one option, then follows it from memory to the store, through a restart and back into
// the scene.
TEST_P(Option_Case_Test, Is_Applied_At_Once_Saved_And_In_Force_After_A_Restart) {
  const Option_Case& c = GetParam();
  Start_Mission();
  Click("Options_Button");
  c.change(*this);
  EXPECT_TRUE(c.written(S::Current_Option_Data)) << "written into the options in force";
  EXPECT_TRUE(c.written(Saved_Options())) << "saved at once";
  // Matters for the rows that end on a default, such as music off and on again: their saved value
  // looks the same as an empty store, so the commit is the proof of a save.
  ASSERT_GE(store->commits, 1);
  c.applied(*this);
  const Option_Data chosen = S::Current_Option_Data;
  // Taken before the restart. If applying the loaded options went through the same path as a tap,
  // the count would rise.
  const int commits = store->commits;

  Restart();
  EXPECT_EQ(S::Current_Option_Data, chosen);
  c.applied(*this);
  EXPECT_EQ(store->commits, commits) << "the new scene's start writes nothing";
}

// Each row starts from the defaults, so a tap on a switch that is on turns it off and the reverse.
// Several rows also check a neighbouring option, to catch a switch wired to the wrong field:
// inverted pitch must leave novice mode alone, and music must leave the effects alone.
INSTANTIATE_TEST_SUITE_P(
    Options, Option_Case_Test,
    testing::Values(
        Option_Case{"rendering step 3",
                    [](auto& t) { t.Switch("Rendering_Toggle_3").Set_Is_On(true); },
                    [](const Option_Data& o) { return o.Rendering_Index == 3; },
                    [](auto& t) {
                      // The steps 0 to 3 stand for the scales 1, 0.75, 0.5 and 0.25.
                      EXPECT_EQ(Render_Settings::Render_Scale(), 0.25f);
                      EXPECT_TRUE(t.Switch("Rendering_Toggle_3").Is_On());
                      // Step 1 was on by default and must go off when another step is chosen.
                      EXPECT_FALSE(t.Switch("Rendering_Toggle_1").Is_On());
                    }},
        Option_Case{"rendering step 0",
                    [](auto& t) { t.Tap("Rendering_Toggle_0"); },
                    [](const Option_Data& o) { return o.Rendering_Index == 0; },
                    [](auto&) { EXPECT_EQ(Render_Settings::Render_Scale(), 1.0f); }},
        Option_Case{"high quality sea",
                    [](auto& t) { t.Tap("Sea_Quality_Toggle_0"); },
                    [](const Option_Data& o) { return o.Sea_Quality_Index == 0; },
                    [](auto& t) {
                      EXPECT_TRUE(t.Is_Active("Sea_High")) << "even though it was authored inactive";
                      EXPECT_FALSE(t.Is_Active("Sea_Simple"));
                    }},
        Option_Case{"hard level",
                    [](auto& t) { t.Tap("Difficulty_Toggle_2"); },
                    [](const Option_Data& o) { return o.Difficulty_Index == 2 && !o.Novice_Mode; },
                    [](auto& t) {
                      EXPECT_TRUE(t.Switch("Difficulty_Toggle_2").Is_On());
                      EXPECT_FALSE(t.Switch("Difficulty_Toggle_1").Is_On());
                      EXPECT_EQ(runner::Options_Field()["difficulty"], "hard");
                    }},
        Option_Case{"easy level, novice mode apart",
                    [](auto& t) { t.Tap("Difficulty_Toggle_0"); },
                    [](const Option_Data& o) { return o.Difficulty_Index == 0 && !o.Novice_Mode; },
                    [](auto& t) {
                      EXPECT_TRUE(t.Switch("Difficulty_Toggle_0").Is_On());
                      // The easy level and novice mode are separate options, so choosing one must
                      // not tick the other.
                      EXPECT_FALSE(t.Switch("Novice_Mode_Toggle").Is_On());
                      EXPECT_EQ(runner::Options_Field()["difficulty"], "easy");
                    }},
        Option_Case{"reticle off",
                    [](auto& t) { t.Tap("Reticle_Toggle"); },
                    [](const Option_Data& o) { return !o.Enable_Reticle; },
                    [](auto& t) { EXPECT_FALSE(t.Is_Active("Reticle")); }},
        Option_Case{"radar off",
                    [](auto& t) { t.Tap("Radar_Toggle"); },
                    [](const Option_Data& o) { return !o.Enable_Radar; },
                    [](auto& t) {
                      EXPECT_FALSE(t.Is_Active("Radar"));
                      EXPECT_TRUE(t.Is_Active("Reticle"));
                    }},
        Option_Case{"inverted pitch",
                    [](auto& t) { t.Tap("Invert_Pitch_Toggle"); },
                    [](const Option_Data& o) { return o.Invert_Pitch && !o.Novice_Mode; },
                    [](auto& t) { EXPECT_TRUE(t.Switch("Invert_Pitch_Toggle").Is_On()); }},
        Option_Case{"novice mode",
                    [](auto& t) { t.Tap("Novice_Mode_Toggle"); },
                    [](const Option_Data& o) { return o.Novice_Mode && !o.Invert_Pitch; },
                    [](auto& t) { EXPECT_TRUE(t.Switch("Novice_Mode_Toggle").Is_On()); }},
        Option_Case{"music off",
                    [](auto& t) { t.Tap("BGM_Toggle"); },
                    [](const Option_Data& o) { return !o.Enable_BGM && o.Enable_Sound; },
                    [](auto& t) {
                      // A sound that is off sits at -80 dB on the mixer, and one that is on at 0
                      // dB, which leaves its level unchanged.
                      EXPECT_EQ(t.Decibels("BGM"), -80.0f);
                      EXPECT_EQ(t.Decibels("SE"), 0.0f);
                    }},
        Option_Case{"music off and on again",
                    [](auto& t) {
                      // The second tap must undo the first in the mixer and in the save, not just
                      // on the toggle.
                      t.Tap("BGM_Toggle");
                      t.Tap("BGM_Toggle");
                    },
                    [](const Option_Data& o) { return o.Enable_BGM; },
                    [](auto& t) { EXPECT_EQ(t.Decibels("BGM"), 0.0f); }},
        Option_Case{"effects off",
                    [](auto& t) { t.Tap("Sound_Toggle"); },
                    [](const Option_Data& o) { return !o.Enable_Sound && o.Enable_BGM; },
                    [](auto& t) {
                      EXPECT_EQ(t.Decibels("SE"), -80.0f);
                      EXPECT_EQ(t.Decibels("BGM"), 0.0f);
                    }},
        Option_Case{"frame counter on",
                    [](auto& t) { t.Tap("FPS_Toggle"); },
                    [](const Option_Data& o) { return o.Enable_FPS; },
                    [](auto& t) { EXPECT_TRUE(t.Fps_Text_Shown()); }},
        Option_Case{"frame counter off again",
                    [](auto& t) {
                      t.Tap("FPS_Toggle");
                      t.Tap("FPS_Toggle");
                    },
                    [](const Option_Data& o) { return !o.Enable_FPS; },
                    [](auto& t) { EXPECT_FALSE(t.Fps_Text_Shown()); }}),
    test::Case_Named_By<&Option_Case::what>{});

TEST_F(Option_Manager_Test, Steps_A_Save_Holds_That_The_Window_Does_Not_Know_Fall_Back_Safely) {
  // Both numbers are past the last step and are pulled back to it: rendering 7 becomes 3, and sea
  // quality 5 becomes 1, the simple sea. The text is planted before the mission starts, so it is
  // there when the save is read.
  store->values["Saved_Data"] = R"({"Saved_Option_Data":{"Rendering_Index":7,"Sea_Quality_Index":5}})";
  Start_Mission();
  EXPECT_TRUE(world.Log_Contains("brought into range")) << "read as the nearest step, with a warning";
  EXPECT_EQ(S::Current_Option_Data.Rendering_Index, 3);
  EXPECT_EQ(Render_Settings::Render_Scale(), 0.25f);
  EXPECT_TRUE(Is_Active("Sea_Simple")) << "a sea is always shown";
  EXPECT_FALSE(Is_Active("Sea_High"));
  const auto& steps = Window().Rendering_Toggles();
  // The toggle must follow the corrected index; with the raw 7 none of the four would be on.
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i]->Is_On(), i == 3) << "the window shows the step in force";
}

TEST_F(Option_Manager_Test, A_Level_A_Save_Does_Not_Know_Reads_As_The_Nearest) {
  // Below the range this time: -4 becomes 0, which is Easy. The default is 1, so this also shows
  // that a bad value goes to the nearest step and not back to the default.
  store->values["Saved_Data"] = R"({"Saved_Option_Data":{"Difficulty_Index":-4}})";
  Start_Mission();
  EXPECT_TRUE(world.Log_Contains("brought into range"));
  EXPECT_EQ(S::Current_Option_Data.Difficulty_Index, 0);
  const auto& levels = Window().Difficulty_Toggles();
  for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i]->Is_On(), i == 0) << "the window shows Easy";
  EXPECT_EQ(runner::Options_Field()["difficulty"], "easy");
}

// A scale the run was started with (a picture's --render-scale, the page's
// address) outlasts the window applying the saved step in each new scene,
// is never written, and gives way once the player picks a step.
TEST_F(Option_Manager_Test, A_Forced_Render_Scale_Holds_Until_The_Player_Picks_A_Step) {
  store->values["Saved_Data"] = R"({"Saved_Option_Data":{"Rendering_Index":0}})";
  // The saved step 0 would mean a scale of 1, so a reading of 0.25 can only come from the forced
  // value.
  Render_Settings::Force_Render_Scale(0.25f);
  Start_Mission();
  EXPECT_EQ(Render_Settings::Render_Scale(), 0.25f);
  EXPECT_TRUE(Window().Rendering_Toggles()[0]->Is_On()) << "the window still shows the saved step";
  // A second scene applies the saved options again on its start, which must not end the forcing
  // either.
  Scene_Manager::Load_Scene_Now("Stage");
  world.Step();
  EXPECT_EQ(Render_Settings::Render_Scale(), 0.25f) << "a new scene's start";
  EXPECT_EQ(S::Current_Option_Data.Rendering_Index, 0);
  // The forced scale must not reach the save: the index is still the loaded 0 and nothing was
  // committed.
  EXPECT_EQ(store->commits, 0);

  Click("Options_Button");
  // A choice by the player ends the forcing, and step 2 then applies its own scale of 0.5 and is
  // saved.
  Tap("Rendering_Toggle_2");
  EXPECT_EQ(Render_Settings::Render_Scale(), 0.5f);
  EXPECT_FALSE(Render_Settings::Render_Scale_Is_Forced());
  EXPECT_EQ(Saved_Options().Rendering_Index, 2);
}

TEST_F(Option_Manager_Test, The_Open_Window_Pauses_The_Mission_And_Gives_Every_Canvas_Its_State_Back) {
  Start_Mission();
  // Added after the mission has started, so the list holds just the events that the window causes
  // from here on.
  const Pause_Recorder& recorder = world.scene().Create_Object("Pause_Recorder").Add_Component<Pause_Recorder>();
  const std::vector<bool>& events = recorder.events;
  Canvas& hud = Canvas_Of("Mission_HUD");
  Canvas& continueWindow = Canvas_Of("Continue_Canvas");
  ASSERT_FALSE(continueWindow.Is_Enabled()) << "the continue window starts hidden";
  // A canvas inside the window is the window's own and stays as it is.
  Game_Object& inner = world.scene().Create_Object("Inner_Canvas", &Object("Option_Panel").transform);
  // Placed under the option panel. If opening the window switched off every canvas in the scene,
  // this one would vanish together with the HUD.
  Canvas& innerCanvas = inner.Add_Component<Canvas>();

  Click("Options_Button");
  EXPECT_EQ(Time::Time_Scale(), 0.0f);
  EXPECT_EQ(events, std::vector<bool>{true});
  EXPECT_TRUE(Window().Is_Open());
  EXPECT_TRUE(Canvas_Of("Options_Canvas").Is_Enabled());
  EXPECT_TRUE(innerCanvas.Is_Enabled());
  EXPECT_FALSE(hud.Is_Enabled());
  EXPECT_FALSE(Canvas_Of("Options_Button_Canvas").Is_Enabled()) << "the gear goes with the HUD";
  // Scaled time is what the mission runs on. It must not move during the 30 frames, although the
  // frames themselves go on.
  const double scaled = Time::Scaled_Time();
  world.Step(30);
  EXPECT_EQ(Time::Scaled_Time(), scaled) << "the mission stands still";
  // The window is already open. A second round would send another pause event, and could take the
  // canvases it has just hidden as their state to give back.
  Window().Switch_Option_Canvas(true);  // a second open, as a double tap would give
  EXPECT_EQ(events.size(), 1u);

  Click("Close_Button");
  EXPECT_EQ(Time::Time_Scale(), 1.0f);
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
  EXPECT_FALSE(Canvas_Of("Options_Canvas").Is_Enabled());
  EXPECT_TRUE(hud.Is_Enabled());
  EXPECT_TRUE(Canvas_Of("Options_Button_Canvas").Is_Enabled());
  // The states from before the opening are restored; enabling all canvases on closing would bring
  // this window up in the middle of a flight.
  EXPECT_FALSE(continueWindow.Is_Enabled()) << "a canvas that was hidden stays hidden";
  EXPECT_FALSE(Is_Active("Option_Panel"));
  // Closing a closed window must not send a resume either.
  Window().Switch_Option_Canvas(false);
  EXPECT_EQ(events.size(), 2u) << "a close without an open resumes nothing";
  world.Step();
  EXPECT_GT(Time::Scaled_Time(), scaled);
}

TEST_F(Option_Manager_Test, The_Sub_Panels_Are_Hidden_Whenever_The_Window_Opens_Or_Closes) {
  Start_Mission();
  const struct {
    const char* button;
    const char* panel;
  } panels[] = {{"Warning_Button", "Options_Warning_Panel"}, {"License_Button", "Options_License_Panel"}};
  // Each round starts with the window closed and leaves it closed, so the two sub-panels are
  // tested on their own.
  for (const auto& p : panels) {
    Click("Options_Button");
    Click(p.button);
    EXPECT_TRUE(Is_Active(p.panel));
    EXPECT_FALSE(Is_Active("Option_Panel")) << "the sub-panel takes the panel's place";
    // Closes the window from code, without the sub-panel's own close button, so the window itself
    // has to clear the sub-panel away.
    Window().Switch_Option_Canvas(false);  // closed while the sub-panel is up
    EXPECT_FALSE(Is_Active(p.panel)) << p.panel;
    // The reopened window must start at the option panel, not at the sub-panel it was closed on.
    Click("Options_Button");
    EXPECT_TRUE(Is_Active("Option_Panel"));
    EXPECT_FALSE(Is_Active("Options_Warning_Panel"));
    EXPECT_FALSE(Is_Active("Options_License_Panel"));
    Click("Close_Button");
    EXPECT_FALSE(Is_Active("Options_Warning_Panel"));
    EXPECT_FALSE(Is_Active("Options_License_Panel"));
  }
  // Each sub-panel's own close brings the options back.
  Click("Options_Button");
  Click("License_Button");
  Click("License_Close_Button");
  EXPECT_TRUE(Is_Active("Option_Panel"));
  EXPECT_FALSE(Is_Active("Options_License_Panel"));
}

TEST_F(Option_Manager_Test, Back_To_The_Menu_Refunds_The_Sortie_Once_And_Saves_The_Balance) {
  // Set before the mission starts, because the start takes the aircraft's cost from this balance.
  S::Current_Score_Record.Total_Points = 10000;
  Start_Mission();
  // The assertion on the balance below confirms that entry 3 is the aircraft this stage charges
  // for.
  const int cost = content::Aircraft_List()->playerData[3].Cost;
  // With a free aircraft the balance would be 10000 whether or not a refund was made.
  ASSERT_GT(cost, 0);
  ASSERT_EQ(S::Current_Score_Record.Total_Points, 10000 - cost);

  Click("Options_Button");
  Click("Warning_Button");
  Click("Back_To_Menu_Button");
  // No frame has run since the first click, so the stage and its button are still there and a
  // second refund would be possible.
  Click("Back_To_Menu_Button");  // a double tap
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 10000) << "refunded once";
  // Read from the stored text, as the balance in memory could be right without having been saved.
  EXPECT_EQ(Read_Saved_Data(store->values["Saved_Data"]).data.Saved_Score_Record.Total_Points, 10000);
  // One frame is enough for the change of scene here, even though the window had stopped the
  // game's time.
  world.Step();
  EXPECT_EQ(Scene_Manager::Active_Scene_Index(), 1);
  EXPECT_EQ(Time::Time_Scale(), 1.0f) << "the menu does not open frozen";
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 10000);
}

TEST_F(Option_Manager_Test, No_Refund_Once_The_Sortie_Has_Ended) {
  S::Current_Score_Record.Total_Points = 10000;
  Start_Mission();
  // The balance left after the cost was taken, not the cost itself. It must still be the same
  // after going back.
  const int charged = S::Current_Score_Record.Total_Points;
  // Far more damage than an aircraft can take, so the sortie is lost. The waits around the two
  // clicks give the game time to offer giving up and then to end the mission.
  Player_Spawner_CS::Player_Transform->gameObject().Get_Component<Player_Damage_Control_CS>()->Set_Damage(1e6f);
  world.Advance_Seconds(2);
  Click("Give_Up_Button");
  Click("Give_Up_Confirm_Button");
  world.Advance_Seconds(1);
  // Checked before the window is opened, since the missing refund means something only once the
  // mission has ended.
  ASSERT_TRUE(Score_Manager_CS::Instance->Is_Ended());

  Click("Options_Button");
  Click("Warning_Button");
  Click("Back_To_Menu_Button");
  EXPECT_EQ(S::Current_Score_Record.Total_Points, charged);
  // Unlike the way back from a running sortie, this one does not change the scene within a frame,
  // so the test waits for the fade.
  world.Advance_Seconds(1.1);  // behind the fade-out
  EXPECT_EQ(Scene_Manager::Active_Scene_Index(), 1) << "the way back is still open";
}

TEST_F(Option_Manager_Test, A_Scene_Without_A_Spawner_Has_No_Way_Back_To_The_Menu) {
  world.Load([](Scene& scene) {
    // Only the save manager and the window are built: no spawner, no scene controller and no HUD.
    // The window must cope with each of these being absent.
    scene.Create_Object("Game_Controller").Add_Component<Data_Save_Manager_CS>();
    content::Build_Options_Window(scene);
  }, "Menu_Like");
  world.Step();
  // The button that leads to the way back is hidden, so the warning panel behind it cannot be
  // reached from here.
  EXPECT_FALSE(Is_Active("Warning_Button"));
  EXPECT_FALSE(Window().radarObject) << "nothing of a mission to switch";
  Click("Options_Button");
  EXPECT_EQ(Time::Time_Scale(), 1.0f) << "no scene controller: opens without pausing";
  // Options that need no mission must still work in such a scene, both on the mixer and in the
  // save.
  Tap("BGM_Toggle");
  EXPECT_EQ(Decibels("BGM"), -80.0f);
  EXPECT_FALSE(Saved_Options().Enable_BGM);
}

}  // namespace
}  // namespace sortie
