/*
 * Runs the game controller in small built scenes and checks what pausing, resuming and reloading
 * do to time, subscribers, points and frame settings. A listener component records each pause call
 * in a list owned by the fixture, which makes the order of calls visible. The fixture's scene
 * builder counts its own runs, so a reload shows as a second build. Instance and the pause event
 * are static and outlive a scene, so several tests check that nothing of an unloaded scene stays
 * behind in them. Scene loads asked for in a test take effect during the next step.
 */
#include "game/core/game_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/general_settings.h"
#include "game/core/player_data.h"
#include "game/player/player_spawner.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/application.h"
#include "platform/time/time.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie {
namespace {

using Controller = Game_Controller_CS;

// Subscribes as every moving component does: on enable, off on disable.
struct Pause_Listener : Behaviour {
  std::string name;
  // Points to the fixture's list and is not owned. It is null until Add_Listener sets it, which
  // has to happen before a pause event reaches this component.
  std::vector<std::string>* calls = nullptr;
  void Pause(bool isPaused) { calls->push_back(name + (isPaused ? ":paused" : ":resumed")); }

 protected:
  void On_Enable() override { Controller::Pause_Event.Add(Handler()); }
  void On_Disable() override { Controller::Pause_Event.Remove(Handler()); }

 private:
  // A new handler is made for each call, so removal works by matching the object and method it is
  // bound to, not by keeping the one that was added.
  Controller::Bool_Event::Handler Handler() { return Controller::Bool_Event::Handler::Bind<&Pause_Listener::Pause>(this); }
};

class Game_Controller_Test : public testing::Test {
 protected:
  // A mission-like scene: the controller, and a spawner when asked for.
  // `builds` counts how often the scene has been built, so a reload shows.
  void Load_Mission(bool withSpawner, int cost = 300) {
    // A reload runs this builder again, long after Load_Mission has returned, so the two arguments
    // are captured by value.
    world.Load([this, withSpawner, cost](Scene& s) {
      ++builds;
      s.Create_Object("Game_Controller").Add_Component<Controller>();
      if (withSpawner) {
        auto aircraft = std::make_shared<Player_Data_Base>();
        // Index 0 costs 100 and index 1 costs `cost`, so a test has to select index 1 to pay the
        // price it passed in.
        for (int aircraftCost : {100, cost}) {
          Player_Data data;
          data.Name = "Aircraft_" + std::to_string(aircraftCost);
          data.Prefab = [](Game_Object&) {};
          data.Cost = aircraftCost;
          aircraft->playerData.push_back(data);
        }
        // This matches neither aircraft in the list. The tests choose by Selected_Player_Index
        // instead.
        General_Settings_CS::Selected_Player_Name = "Chosen in the menu";
        s.Create_Object("Player_Spawner").Add_Component<Player_Spawner_CS>().playerDataBase = aircraft;
      }
    }, "Mission_01");
  }
  Pause_Listener& Add_Listener(const std::string& name) {
    auto& listener = world.scene().Create_Object(name).Add_Component<Pause_Listener>();
    listener.name = name;
    listener.calls = &calls;
    return listener;
  }
  // Returns a reference, so a test can set the points as well as read them.
  static int& Points() { return General_Settings_CS::Current_Score_Record.Total_Points; }

  test::Test_World world;
  int builds = 0;
  std::vector<std::string> calls;
};

TEST_F(Game_Controller_Test, Takes_The_Instance_Slot_On_Creation_And_Loses_It_With_Its_Scene) {
  Load_Mission(false);
  ASSERT_TRUE(Controller::Instance);
  EXPECT_EQ(Controller::Instance.Get(), world.scene().Find_Object_Of_Type<Controller>());
  world.Add_Scene("Empty", [](Scene&) {});
  Scene_Manager::Load_Scene("Empty");
  // The load waits for this step. Once the old scene is gone the slot has to read as empty, and
  // the new scene has no controller to fill it.
  world.Step();
  EXPECT_FALSE(Controller::Instance);
}

TEST_F(Game_Controller_Test, Scene_Wide_Settings_Default_To_Sea_At_Minus_50_And_Fighters_Above_70) {
  Load_Mission(false);
  EXPECT_EQ(Controller::Instance->Sea_Level, -50.0f);
  EXPECT_EQ(Controller::Instance->Fighter_Minimum_Altitude, 70.0f);
  EXPECT_FALSE(Controller::Instance->Joystick);
}

TEST_F(Game_Controller_Test, Pausing_Without_Subscribers_Only_Stops_Time) {
  Load_Mission(false);
  world.Step();
  Controller::Instance->Pause(true);
  EXPECT_EQ(Time::Time_Scale(), 0.0f);
  const double before = Time::Scaled_Time();
  world.Step(5);
  // Exact equality is right here: with a scale of zero each frame adds nothing at all.
  EXPECT_EQ(Time::Scaled_Time(), before);
}

TEST_F(Game_Controller_Test, Pause_And_Resume_Reach_Every_Enabled_Subscriber_In_The_Order_Added) {
  Load_Mission(false);
  Add_Listener("flight");
  Add_Listener("guns");
  // It subscribes when added and leaves the event when disabled, so it must be missing from both
  // rounds without disturbing the order of the others.
  Add_Listener("switched_off").Set_Enabled(false);
  Add_Listener("score");
  world.Step();
  Controller::Instance->Pause(true);
  Controller::Instance->Pause(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"flight:paused", "guns:paused", "score:paused", "flight:resumed",
                                             "guns:resumed", "score:resumed"}));
}

class Resume_Test : public Game_Controller_Test, public testing::WithParamInterface<float> {};

// The scale from before the pause is not restored: 2.5 goes to 0 and then to 1. Even a game that
// stood at 0 before the pause runs at 1 afterwards.
TEST_P(Resume_Test, Resuming_Sets_The_Time_Scale_To_Exactly_One_Whatever_It_Was) {
  Load_Mission(false);
  Time::Set_Time_Scale(GetParam());
  Controller::Instance->Pause(true);
  EXPECT_EQ(Time::Time_Scale(), 0.0f);
  Controller::Instance->Pause(false);
  EXPECT_EQ(Time::Time_Scale(), 1.0f);
}

// The helper turns a value such as 0.25, whose dot is not allowed there, into a usable test name.
INSTANTIATE_TEST_SUITE_P(Scales_Before_Pausing, Resume_Test, testing::Values(0.0f, 0.25f, 1.0f, 2.5f),
                         [](const auto& info) { return "scale_" + test::Case_Name(testing::PrintToString(info.param)); });

TEST_F(Game_Controller_Test, Subscribers_Of_An_Unloaded_Scene_Leave_The_Pause_Event) {
  Load_Mission(false);
  Add_Listener("flight");
  Add_Listener("guns");
  world.Step();
  ASSERT_EQ(Controller::Pause_Event.Count(), 2u);
  // The menu has a controller of its own, so Pause can still be called once the mission is gone,
  // and it then finds no old listener to call.
  world.Add_Scene("Menu", [](Scene& s) { s.Create_Object("Game_Controller").Add_Component<Controller>(); });
  Scene_Manager::Load_Scene("Menu");
  world.Step();
  EXPECT_TRUE(Controller::Pause_Event.Empty());
  Controller::Instance->Pause(true);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Game_Controller_Test, A_Subscriber_Destroyed_Mid_Scene_Is_No_Longer_Called) {
  Load_Mission(false);
  Add_Listener("flight");
  auto& doomed = Add_Listener("wreck");
  world.Step();
  world.scene().Destroy(doomed.gameObject());
  // The step lets the destruction take effect, which disables the listener and so takes it off the
  // event.
  world.Step();
  Controller::Instance->Pause(true);
  EXPECT_EQ(calls, std::vector<std::string>{"flight:paused"});
}

TEST_F(Game_Controller_Test, Frame_Rate_Is_Set_Before_The_First_Frame_Runs_On) {
  // Loading alone must leave both values as they were. They change in the first step.
  Load_Mission(false);
  EXPECT_EQ(Application::Target_Frame_Rate(), -1);
  EXPECT_EQ(Application::VSync_Count(), 1);
  world.Step();
  EXPECT_EQ(Application::Target_Frame_Rate(), 60);
  EXPECT_EQ(Application::VSync_Count(), 0);
}

// Escape is the back key, which a player hits by accident: the game ends
// only from the options' Quit.
TEST_F(Game_Controller_Test, No_Key_Quits_The_Game) {
  Load_Mission(false);
  // Set here and checked at the end, so the test also shows that the controller leaves this
  // setting alone.
  Application::Set_Run_In_Background(true);
  world.Step(3);
  for (Key key : {Key::Escape, Key::Space, Key::Enter}) {
    // Each key is pressed and released in frames of its own, so neither a press nor a release can
    // go unseen.
    Input::Queue_Key(key, true);
    world.Step();
    Input::Queue_Key(key, false);
    world.Step();
    EXPECT_FALSE(Application::Quit_Requested()) << int(key);
  }
  EXPECT_TRUE(Application::Run_In_Background());
}

TEST_F(Game_Controller_Test, Reload_Without_A_Spawner_Reloads_And_Gives_Nothing_Back) {
  Load_Mission(false);
  Points() = 1000;
  world.Step();
  Controller::Instance->Reload_Scene();
  EXPECT_EQ(builds, 1);  // the load waits for the end of the frame
  world.Step();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Mission_01");
  // No aircraft was paid for in this scene, so there is no cost to give back.
  EXPECT_EQ(Points(), 1000);
  EXPECT_TRUE(Controller::Instance);
}

TEST_F(Game_Controller_Test, Reload_With_A_Spawner_Gives_The_Chosen_Aircrafts_Cost_Back) {
  Load_Mission(true, 300);
  General_Settings_CS::Selected_Player_Index = 1;
  Points() = 1000;
  world.Step();
  // The spawner takes the price in the first step: 1000 - 300 = 700.
  EXPECT_EQ(Points(), 700);
  Controller::Instance->Reload_Scene();
  // The refund comes at once, 700 + 300 = 1000, before the scene is loaded again. A rebuilt
  // spawner can then charge for its aircraft without the player paying twice.
  EXPECT_EQ(Points(), 1000);
  world.Step();
  EXPECT_EQ(builds, 2);
}

TEST_F(Game_Controller_Test, Reload_While_Paused_Restarts_With_Time_Running) {
  Load_Mission(true);
  world.Step();
  Controller::Instance->Pause(true);
  // A reload must go through although time stands still, and the new scene must not inherit the
  // scale of 0.
  Controller::Instance->Reload_Scene();
  world.Step();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(Time::Time_Scale(), 1.0f);
  const double before = Time::Scaled_Time();
  world.Step();
  EXPECT_GT(Time::Scaled_Time(), before);
}

// Two presses of the retry control before the frame ends load the scene once,
// so they must give the cost back once.
TEST_F(Game_Controller_Test, Two_Reloads_In_One_Frame_Refund_Once) {
  Load_Mission(true, 300);
  General_Settings_CS::Selected_Player_Index = 1;
  Points() = 1000;
  world.Step();
  Controller::Instance->Reload_Scene();
  // A second refund would make it 1300. The first call has to be remembered until the load
  // happens.
  Controller::Instance->Reload_Scene();
  EXPECT_EQ(Points(), 1000);
  world.Step();
  // One build from the first load and one from the reload, although two were asked for.
  EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace sortie
