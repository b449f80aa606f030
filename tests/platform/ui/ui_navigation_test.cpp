// Keys and the pad work the buttons shown: the focus moves to the nearest
// button in the arrow's direction, Enter clicks it, Escape clicks the
// cancel button; buttons hidden or switched off are passed over.
#include "platform/ui/ui_navigation.h"

#include <gtest/gtest.h>

#include "platform/input/gamepad_input.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "support/test_world.h"
#include "ui_builders.h"

namespace sortie::test {
namespace {

// Runs whole frames over four real buttons, and each click adds the button's name to clicks, so
// the tests can check order as well as count.
class UI_Navigation_Test : public testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      Canvas& c = Make_Canvas(s, "Panel");
      // Left, Middle, Right in a row; Back below the middle.
      const std::pair<const char*, Vec2> places[] = {
          {"Left", Vec2(100, 400)}, {"Middle", Vec2(500, 400)}, {"Right", Vec2(900, 400)}, {"Back", Vec2(500, 100)}};
      for (const auto& [name, at] : places) {
        Image& face = Make_Image(s, name, c.transform(), at, Vec2(160, 80));
        Button& b = face.gameObject().Add_Component<Button>();
        // The callback keeps its own copy of the name, since it runs long after this loop.
        b.onClick = [this, n = std::string(name)] { clicks.push_back(n); };
        // Filled in the order of places, so index 0 is Left, 1 Middle, 2 Right and 3 Back.
        buttons.emplace_back(b);
      }
      buttons[3]->isCancel = true;
    });
    world.Step();
  }
  // Press and release take a frame each, so the same key sent twice counts as two presses.
  void Key(Key k) {
    Input::Queue_Key(k, true);
    world.Step();
    Input::Queue_Key(k, false);
    world.Step();
  }
  // An empty string stands for no focus, which no button's name can match.
  std::string Focused() const { return UI_Navigation::Focused() ? UI_Navigation::Focused()->gameObject().name : ""; }
  Test_World world;
  std::vector<Ref<Button>> buttons;
  std::vector<std::string> clicks;
};

TEST_F(UI_Navigation_Test, Arrows_Move_The_Focus_And_Enter_Clicks_It) {
  Key(Key::Enter);
  EXPECT_EQ(Focused(), "Left") << "the first press only shows the focus";
  EXPECT_TRUE(clicks.empty());
  EXPECT_NE(buttons[0]->gameObject().Get_Component<Image>()->State_Tint(), Vec4(1)) << "the focus is visible";
  Key(Key::Right);
  EXPECT_EQ(Focused(), "Middle");
  EXPECT_EQ(buttons[0]->gameObject().Get_Component<Image>()->State_Tint(), Vec4(1));
  Key(Key::Down);
  EXPECT_EQ(Focused(), "Back");
  Key(Key::Down);
  EXPECT_EQ(Focused(), "Back") << "nothing further down";
  // Up returns from Back to Middle, which makes Right the next button to the right.
  Key(Key::Up);
  Key(Key::Right);
  EXPECT_EQ(Focused(), "Right");
  Key(Key::Enter);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Right"}));
}

TEST_F(UI_Navigation_Test, Hidden_And_Switched_Off_Buttons_Are_Passed_Over) {
  Key(Key::Enter);
  buttons[1]->interactable = false;
  Key(Key::Right);
  EXPECT_EQ(Focused(), "Right");
  buttons[2]->gameObject().Set_Active(false);
  // No frame runs between hiding the button and this check, so Focused() itself must leave out a
  // hidden button.
  EXPECT_EQ(Focused(), "") << "a hidden button loses the focus";
  // With the focus gone, Enter only shows it again. Middle is switched off and Right hidden, so it
  // lands on Left and clicks nothing.
  Key(Key::Enter);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(Focused(), "Left");
}

TEST_F(UI_Navigation_Test, Escape_And_The_Pads_B_Click_The_Cancel_Button_And_The_Pad_Moves_Too) {
  Key(Key::Escape);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));
  const float axes[6] = {0, 0, 0, 0, -1, -1};
  // Escape left no focus behind, so the first A only shows it on Left. The pad's right then moves
  // to Middle, the second A clicks it, and B clicks Back.
  for (Gamepad_Button b : {Gamepad_Button::A, Gamepad_Button::Dpad_Right, Gamepad_Button::A, Gamepad_Button::B}) {
    uint8_t pressed[size_t(Gamepad_Button::Count)] = {};
    pressed[size_t(b)] = 1;
    Gamepad_Input::Set_State(axes, pressed);
    world.Step();
    // A frame with nothing pressed separates the buttons, as the release does in Key.
    Gamepad_Input::Set_State(axes, {});
    world.Step();
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Middle", "Back"}));
}

// Back closes the window on top, and with none open it opens the one marked
// for it (the options); B is a flying control, so it only ever closes.
TEST(UI_Navigation_Back, Closes_The_Topmost_Window_Else_Opens_The_Marked_One) {
  const float axes[6] = {0, 0, 0, 0, -1, -1};
  const struct {
    const char* what;
    bool dialogOpen, boardOpen;
    Gamepad_Button pad;  // Count: the Escape key
    const char* clicked;
  } cases[] = {
      {"Escape, two windows open", true, true, Gamepad_Button::Count, "Board_Close"},  // the board is drawn over
      {"Escape, one window open", true, false, Gamepad_Button::Count, "Dialog_Close"},
      {"Escape, nothing open", false, false, Gamepad_Button::Count, "Gear"},
      {"the pad's Back, two windows open", true, true, Gamepad_Button::Back, "Board_Close"},
      {"the pad's Back, nothing open", false, false, Gamepad_Button::Back, "Gear"},
      {"B, two windows open", true, true, Gamepad_Button::B, "Board_Close"},
      {"B, nothing open", false, false, Gamepad_Button::B, ""},
  };
  for (const auto& c : cases) {
    Test_World world;
    std::vector<std::string> clicks;
    world.Load([&](Scene& s) {
      auto add = [&](Canvas& canvas, const char* name, Vec2 at) -> Button& {
        Button& b = Make_Image(s, name, canvas.transform(), at, Vec2(120, 60)).gameObject().Add_Component<Button>();
        b.onClick = [&clicks, name] { clicks.push_back(name); };
        return b;
      };
      add(Make_Canvas(s, "Corner", 1), "Gear", Vec2(20, 600)).opensOnBack = true;
      Canvas& board = Make_Canvas(s, "Board", 20);  // created first, drawn last
      Canvas& dialog = Make_Canvas(s, "Dialog", 10);
      add(dialog, "Dialog_Close", Vec2(500, 200)).isCancel = true;
      add(board, "Board_Close", Vec2(500, 400)).isCancel = true;
      dialog.Set_Enabled(c.dialogOpen);
      board.Set_Enabled(c.boardOpen);
    });
    world.Step();
    if (c.pad == Gamepad_Button::Count) {
      Input::Queue_Key(Key::Escape, true);
    } else {
      uint8_t pressed[size_t(Gamepad_Button::Count)] = {};
      pressed[size_t(c.pad)] = 1;
      Gamepad_Input::Set_State(axes, pressed);
    }
    world.Step();
    world.Step();  // the pad's Back reaches the game as the Escape key a frame on
    if (c.pad == Gamepad_Button::Count) Input::Queue_Key(Key::Escape, false);
    Gamepad_Input::Set_State(axes, {});
    world.Step(2);
    EXPECT_EQ(clicks, *c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{}) << c.what;
  }
}

}  // namespace
}  // namespace sortie::test
