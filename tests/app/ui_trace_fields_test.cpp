// The trace's "ui" field and the script's "click" line: a screen read and
// driven by object name, as an outside bot or test does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/headless_runner.h"
#include "app/runner/scripted_controls.h"
#include "app/runner/ui_trace_fields.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "support/test_world.h"
#include "platform/ui/ui_builders.h"

namespace sortie::test {
namespace {

using Json = nlohmann::ordered_json;

Text& Add_Text(Scene& s, const std::string& name, Transform& parent, const std::string& string) {
  Text& t = Make_Rect(s, name, parent, Vec2(0), Vec2(200, 30)).Add_Component<Text>();
  t.text = string;
  return t;
}

Button& Add_Button(Scene& s, const std::string& name, Transform& parent, const std::string& label) {
  Game_Object& o = Make_Rect(s, name, parent, Vec2(0), Vec2(200, 60));
  o.Add_Component<Image>();
  Button& b = o.Add_Component<Button>();
  Add_Text(s, "Label", o.transform, label);
  b.onClick = [name, &o] { Log::Info("clicked " + name + " under " + o.transform.Parent()->gameObject().name); };
  return b;
}

// A menu over a HUD, a switched-off window, a hidden panel and the
// controls a script must not see: each rule of what counts as shown.
void Build_Screens(Scene& s) {
  Canvas& hud = Make_Canvas(s, "HUD_Canvas", 0);
  Add_Text(s, "Score_Text", hud.transform(), "Score 120");
  Add_Text(s, "Faded_Text", hud.transform(), "gone").color.w = 0;
  Add_Text(s, "Empty_Text", hud.transform(), "");
  Add_Text(s, "Off_Text", hud.transform(), "off").Set_Enabled(false);
  Add_Button(s, "Pause_Button", hud.transform(), "II");
  Add_Button(s, "Locked_Button", hud.transform(), "Shop").interactable = false;

  Canvas& menu = Make_Canvas(s, "Menu_Canvas", 5);
  Add_Text(s, "Title_Text", menu.transform(), "出撃");
  Add_Button(s, "Back", menu.transform(), "Back");
  Game_Object& window = s.Create_Object("Continue_Window", &menu.transform());
  window.Add_Component<Canvas>().Set_Enabled(false);  // a nested canvas switched off hides its part
  Add_Button(s, "Continue_Button", window.transform, "Continue");
  Game_Object& panel = s.Create_Object("Options_Panel", &menu.transform());
  Add_Button(s, "Back", panel.transform, "Back");  // a second "Back", drawn after the first
  Add_Button(s, "Sound_Button", panel.transform, "Sound");
  Toggle& radar = Make_Rect(s, "Radar_Toggle", panel.transform, Vec2(0), Vec2(60)).Add_Component<Toggle>();
  radar.onValueChanged = [](bool on) { Log::Info(on ? "radar on" : "radar off"); };

  Game_Object& hidden = s.Create_Object("Hidden_Panel", &menu.transform());
  Add_Button(s, "Hidden_Button", hidden.transform, "Hidden");
  hidden.Set_Active(false);
}

TEST(UI_Trace, ListsShownCanvasesTextsAndClickableButtonsInDrawingOrder) {
  Test_World world;
  world.Load(Build_Screens);
  world.Step();
  const Json ui = runner::UI_Fields();
  EXPECT_EQ(ui["canvases"], Json::array({"HUD_Canvas", "Menu_Canvas"}));
  std::vector<std::string> texts;
  for (const auto& t : ui["texts"]) texts.push_back(t["name"].get<std::string>() + "=" + t["text"].get<std::string>());
  EXPECT_EQ(texts, (std::vector<std::string>{"Score_Text=Score 120", "Label=II", "Label=Shop", "Title_Text=出撃",
                                             "Label=Back", "Label=Back", "Label=Sound"}));
  EXPECT_EQ(ui["buttons"], Json::parse(R"([{"name": "Pause_Button", "label": "II"}, {"name": "Back", "label": "Back"},
                                           {"name": "Back", "label": "Back"}, {"name": "Sound_Button", "label": "Sound"}])"));
  EXPECT_EQ(ui["toggles"], Json::parse(R"([{"name": "Radar_Toggle", "isOn": false}])"));

  // The window opens: its canvas and button appear; the HUD goes.
  world.scene().Find("Continue_Window")->Get_Component<Canvas>()->Set_Enabled(true);
  world.scene().Find("HUD_Canvas")->Set_Active(false);
  world.Step();
  const Json open = runner::UI_Fields();
  EXPECT_EQ(open["canvases"], Json::array({"Menu_Canvas", "Continue_Window"}));
  EXPECT_EQ(open["buttons"][1], Json::parse(R"({"name": "Continue_Button", "label": "Continue"})"));
}

TEST(UI_Trace, ASceneWithoutInterfaceHasNoField) {
  Test_World world;
  world.Load([](Scene& s) { s.Create_Object("Rock"); });
  EXPECT_TRUE(runner::UI_Fields().is_null());
}

// Exactly what the trace lists can be clicked; anything else is a warning,
// and the run goes on.
TEST(UI_Trace, AClickLinePressesAListedButtonByNameAndWarnsOtherwise) {
  Test_World world;
  world.Load(Build_Screens);
  world.Step();
  const struct {
    const char* name;
    const char* logged;  // empty: a warning and no click
  } cases[] = {
      {"Pause_Button", "clicked Pause_Button under HUD_Canvas"},
      {"Back", "clicked Back under Menu_Canvas"},  // the first drawn of two
      {"Sound_Button", "clicked Sound_Button under Options_Panel"},
      {"Radar_Toggle", "radar on"},                // a click flips a toggle
      {"Radar_Toggle", "radar off"},
      {"Locked_Button", ""},                       // not interactable
      {"Continue_Button", ""},                     // in a window switched off
      {"Hidden_Button", ""},                       // on an inactive panel
      {"Score_Text", ""},                          // not a button
      {"No_Such_Button", ""},
  };
  for (const auto& c : cases) {
    const uint64_t mark = Log::Total_Written();
    runner::Click(c.name);
    const std::vector<Log_Line> lines = Log::Lines_Since(mark);
    ASSERT_EQ(lines.size(), 1u) << c.name;
    if (*c.logged) {
      EXPECT_EQ(lines[0].text, c.logged);
      EXPECT_EQ(lines[0].level, Log_Level::Info);
    } else {
      EXPECT_EQ(lines[0].level, Log_Level::Warning) << c.name;
      EXPECT_NE(lines[0].text.find(std::string("'") + c.name + "'"), std::string::npos) << lines[0].text;
    }
  }
}

// The whole path from outside: a script's click lands in its frame, an
// unknown name is a warning in the trace, not an error, and "ui" is traced.
TEST(UI_Trace, TheRunnerTracesTheFieldAndPlaysClickLines) {
  Test_World world;
  world.Add_Scene("Screens", Build_Screens);
  const std::string base = ::testing::TempDir() + "/sortie_ui_trace_" + std::to_string(getpid());
  runner::Runner_Options options;
  options.scene = "Screens";
  options.frames = 3;
  options.inputFile = base + ".jsonl";
  options.traceFile = base + "_trace.jsonl";
  std::ofstream(options.inputFile) << "{\"frame\": 2, \"click\": \"Pause_Button\"}\n{\"frame\": 3, \"click\": \"Nope\"}\n";
  ASSERT_EQ(runner::Run_Headless(options), 0);
  std::vector<nlohmann::json> trace;
  std::ifstream in(options.traceFile);
  for (std::string line; std::getline(in, line);) trace.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[0]["ui"]["canvases"], nlohmann::json::array({"HUD_Canvas", "Menu_Canvas"}));
  EXPECT_EQ(trace[1]["log"], nlohmann::json::array({"clicked Pause_Button under HUD_Canvas"}));
  EXPECT_FALSE(trace[2].contains("errors"));
  ASSERT_TRUE(trace[2].contains("warnings"));
  EXPECT_NE(trace[2]["warnings"][0].get<std::string>().find("'Nope'"), std::string::npos);
  std::remove(options.inputFile.c_str());
  std::remove(options.traceFile.c_str());
}

}  // namespace
}  // namespace sortie::test
