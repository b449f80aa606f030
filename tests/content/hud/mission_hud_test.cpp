// The mission HUD as the player works it: quick taps that fall between two
// frames still fire and switch the view, and every button shows its press.
#include <gtest/gtest.h>

#include <functional>

#include "content/scenes/flight_training.h"
#include "game/mission/score_manager.h"
#include "game/player/camera_control.h"
#include "platform/input/input.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/ui_frame.h"
#include "support/test_world.h"

namespace sortie {
namespace {

// Each test starts on the flight training scene, one step in, so the singletons read below exist
// and the HUD can be laid out. Input goes in through the platform's queues, and results are read
// back from the score, the camera and the button images.
class Mission_HUD_Test : public testing::Test {
 protected:
  void SetUp() override {
    world.Load(content::Build_Flight_Training, "Flight_Training");
    world.Step();
  }
  int Salvos() const { return Score_Manager_CS::Instance->Current_Score_Data().shotCount; }
  bool Cockpit() const { return Player_Camera_Control_CS::Instance->Is_FPV(); }
  Image& Disc(const char* button) { return *world.scene().Find(button)->Get_Component<Image>(); }
  // The middle of a button on the screen, where a finger would go.
  Vec2 Centre_Of(const char* button) {
    // The laid-out graphic is matched by the address of its Image, not by name. Its box is in the
    // graphic's own space, so the centre has to pass through toScreen before a pointer can use it.
    const Image* disc = &Disc(button);
    for (const Laid_Out_Canvas& canvas : Lay_Out_Interface(world.scene()))
      for (const Drawn_Graphic& g : canvas.graphics)
        if (g.graphic == disc) return g.placement.toScreen.Apply(g.placement.box.Center());
    ADD_FAILURE() << button << " is not drawn";
    return Vec2(0);
  }
  // Press and release are both queued before any step, so the key is already up again when the
  // next frame reads it.
  static void Tap_Key(Key k) {
    Input::Queue_Key(k, true);
    Input::Queue_Key(k, false);
  }
  void Tap_Button(const char* button) {
    const Vec2 at = Centre_Of(button);
    Pointer_Input::Queue(0, Pointer_Phase::Down, at);
    Pointer_Input::Queue(0, Pointer_Phase::Up, at);
  }

  test::Test_World world;
};

TEST_F(Mission_HUD_Test, A_Tap_Between_Two_Frames_Fires_One_Salvo_And_Switches_The_View_Once) {
  const struct {
    const char* what;
    std::function<void()> fire, view;
  } cases[] = {
      {"keys", [] { Tap_Key(Key::Space); }, [] { Tap_Key(Key::V); }},
      {"mouse", [this] { Tap_Button("Fire_Button"); }, [this] { Tap_Button("View_Button"); }},
  };
  // State carries over from the keys round to the mouse round, so each round compares with values
  // read just before its own tap. The view ends the keys round switched, and the mouse then has to
  // switch it again.
  for (const auto& c : cases) {
    const int before = Salvos();
    c.fire();
    world.Advance_Seconds(1.5);  // past the reload: a held trigger would fire again
    EXPECT_EQ(Salvos(), before + 1) << c.what;
    const bool cockpit = Cockpit();
    c.view();
    world.Step(30);
    EXPECT_NE(Cockpit(), cockpit) << c.what;
  }
  EXPECT_TRUE(world.Error_Lines().empty());
}

TEST_F(Mission_HUD_Test, Every_Button_Shows_Its_Press) {
  for (const char* button : {"Fire_Button", "Boost_Button", "Zoom_Button", "View_Button"}) {
    Image& disc = Disc(button);
    const Vec4 normal = disc.Draw_Colour();
    const Vec2 at = Centre_Of(button);
    Pointer_Input::Queue(0, Pointer_Phase::Down, at);
    world.Step();
    // The finger is still down here, so this is the held colour. The release is queued only after
    // it has been compared.
    const Vec4 pressed = disc.Draw_Colour();
    EXPECT_GT(pressed.z - normal.z, 0.5f) << button << " lights up";
    EXPECT_GT(pressed.w - normal.w, 0.3f) << button << " grows solid";
    Pointer_Input::Queue(0, Pointer_Phase::Up, at);
    world.Step();
    // The match is exact: a disc that kept even a trace of the press would fail.
    EXPECT_EQ(disc.Draw_Colour(), normal) << button;
  }
}

}  // namespace
}  // namespace sortie
