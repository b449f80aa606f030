// A scene's windows are set up by their components' Start, which runs after
// the first frame's input step. Until a canvas has started, no finger, key
// or pad reaches it: a window about to close must not take a click.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/button.h"
#include "support/test_world.h"
#include "ui_builders.h"

namespace sortie::test {
namespace {

// What a dialog's component does: the dialog starts closed.
class Closes_At_Start : public Behaviour {
 protected:
  void Start() override { gameObject().Get_Component<Canvas>()->Set_Enabled(false); }
};

struct First_Frame_Input : testing::Test {
  void Load(bool closesAtStart) {
    world.Load([this, closesAtStart](Scene& s) {
      Canvas& dialog = Make_Canvas(s, "Dialog", 5);
      if (closesAtStart) dialog.gameObject().Add_Component<Closes_At_Start>();
      Button& play = Make_Image(s, "Play", dialog.transform(), Vec2(500, 300), Vec2(200, 80)).gameObject().Add_Component<Button>();
      play.isCancel = true;  // so Escape would click it too
      play.onClick = [this] { clicks.push_back("Play"); };
    });
  }
  Test_World world;
  std::vector<std::string> clicks;
};

const struct {
  const char* what;
  std::function<void()> input;
} kInputs[] = {
    {"finger", [] {
       Pointer_Input::Queue(1, Pointer_Phase::Down, {600, 340});
       Pointer_Input::Queue(1, Pointer_Phase::Up, {600, 340});
     }},
    {"Escape", [] { Input::Queue_Key(Key::Escape, true); }},
};

TEST_F(First_Frame_Input, AWindowThatClosesAtStartTakesNoInputOnTheFirstFrame) {
  for (const auto& c : kInputs) {
    clicks.clear();
    Load(true);
    c.input();
    world.Step();
    Input::Queue_Key(Key::Escape, false);
    world.Step();
    EXPECT_TRUE(clicks.empty()) << c.what << " reached a window that was never shown";
  }
}

TEST_F(First_Frame_Input, AWindowLeftOpenTakesTheSameInputOnceItHasStarted) {
  for (const auto& c : kInputs) {
    clicks.clear();
    Load(false);
    world.Step();
    c.input();
    world.Step();
    Input::Queue_Key(Key::Escape, false);
    world.Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"}) << c.what;
  }
}

}  // namespace
}  // namespace sortie::test
