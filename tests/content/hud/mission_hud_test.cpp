// The mission HUD as the player works it: quick taps that fall between two
// frames still fire and switch the view, and every button shows its press.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/scenes/flight_training.h"
#include "game/enemy/npc_id.h"
#include "game/mission/score_manager.h"
#include "game/player/camera_control.h"
#include "platform/input/input.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/text.h"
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

// Relative luminance of a display colour, and the contrast of two such
// luminances (1 for the same, 21 for black on white).
float Relative_Luminance(Vec3 c) {
  const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.x) + 0.7152f * linear(c.y) + 0.0722f * linear(c.z);
}
float Contrast(Vec3 a, Vec3 b) {
  const float la = Relative_Luminance(a), lb = Relative_Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Vec3 Over(Vec3 below, Vec4 layer) { return glm::mix(below, Vec3(layer), layer.w); }

// The kill message pops up over the sky, whose brightest parts near the sun
// and in the clouds are close to white: each kind's tint must stand out of
// what it is drawn on there.
TEST_F(Mission_HUD_Test, The_Kill_Message_Is_Unseen_Until_A_Kill_And_Then_Reads_Against_A_Bright_Sky) {
  Score_Manager_CS& score = *Score_Manager_CS::Instance;
  const Image& plate = Disc("Kill_Message");
  const Game_Object* backing = world.scene().Find("Message_Backing");
  // Nothing of it shows before the first kill.
  EXPECT_EQ(plate.Draw_Colour().w, 0.0f);
  ASSERT_NE(backing, nullptr);
  EXPECT_EQ(backing->Get_Component<Image>()->Draw_Colour().w, 0.0f) << "an empty dark bar";
  for (Unit_Type kind : {Unit_Type::Air, Unit_Type::Ground, Unit_Type::Sea}) {
    score.Set_Enemy();
    score.Set_Score({kind, "Target", 100}, 250);
    world.Step(20);  // popped in and settled
    for (const Vec3 sky : {Vec3(0.80f, 0.88f, 0.97f), Vec3(1.0f)}) {
      const Vec3 behind = Over(Over(sky, plate.Draw_Colour()), backing->Get_Component<Image>()->Draw_Colour());
      for (const Text* line : {score.messageText.Get(), score.messageDistText.Get()})
        EXPECT_GE(Contrast(Vec3(line->Draw_Colour()), behind), 3.0f)
            << "kind " << int(kind) << ", " << line->gameObject().name << " over sky " << sky.x;
    }
  }
}

}  // namespace
}  // namespace sortie
