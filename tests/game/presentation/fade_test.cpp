// The fader and the scene opener together: fades on real time at any frame
// rate, a fade-out that takes over from the fade-in, the scene change once
// the picture is covered, and the refusals that keep the game playable.
#include <gtest/gtest.h>

#include <vector>

#include "game/presentation/fade_control.h"
#include "game/presentation/scene_open.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_test_support.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Notes the listener volume when the next scene wakes and starts.
class Volume_Probe : public Behaviour {
 public:
  // Static because the probe is created by the next scene's own load, where a test has no handle
  // to it. The list outlives the scenes, so SetUp clears it; a probe adds the volume on waking
  // first, then the one at its start.
  static inline std::vector<float> heard;

 protected:
  void Awake() override { heard.push_back(Audio_Listener::Volume()); }
  void Start() override { heard.push_back(Audio_Listener::Volume()); }
};

// A scene with a fader (Fade_Time 1), an opening button with a push sound,
// another button and a toggle; "Next" has no fader.
class Fade_Test : public ::testing::Test {
 protected:
  // The frame-rate test also calls this by hand to get a fresh scene for each case, so it must
  // stay fit to run more than once in a test.
  void SetUp() override {
    Volume_Probe::heard.clear();
    world.Add_Scene("Next", [](Scene& s) { s.Create_Object("Probe").Add_Component<Volume_Probe>(); });
    world.Load([](Scene& s) {
      Game_Object& canvas = s.Create_Object("Fade_Canvas");
      canvas.Add_Component<Canvas>();
      Game_Object& fade = s.Create_Object("Fade_Image", &canvas.transform);
      fade.Add_Component<Image>().color = Vec4(0, 0, 0, 1);
      fade.Add_Component<UI_Fade_Control_CS>();

      Game_Object& open = s.Create_Object("Open_Button");
      open.Add_Component<Image>();
      auto& button = open.Add_Component<Button>();
      open.Add_Component<Audio_Source>().playOnAwake = false;
      auto& opener = open.Add_Component<Scene_Open_CS>();
      // Holds a Ref and not a plain reference: a Ref turns empty when its object is destroyed, so
      // a click after that does nothing.
      button.onClick = [ref = Ref<Scene_Open_CS>(opener)] {
        if (ref) ref->Open_Scene(true);
      };
      opener.Scene_Name = "Next";
      opener.pushSound = Test_Clip(2.0, "push");

      Game_Object& other = s.Create_Object("Other_Button");
      other.Add_Component<Button>();
      // The image is on a child and not on the button itself, so the freeze test can see that the
      // hiding reaches down the tree.
      s.Create_Object("Label", &other.transform).Add_Component<Image>();
      s.Create_Object("Toggle").Add_Component<Toggle>();
    });
    // These handles last only as long as this load; after a scene change they are empty, and the
    // objects must be looked up again.
    fader = UI_Fade_Control_CS::Instance;
    Game_Object& open = *world.scene().Find("Open_Button");
    opener = *open.Get_Component<Scene_Open_CS>();
    push = *open.Get_Component<Audio_Source>();
  }

  // The name must belong to an object in the active scene with a Button on it, as neither lookup
  // is checked.
  Button& Find_Button(const char* name) { return *world.scene().Find(name)->Get_Component<Button>(); }

  Test_World world;
  Ref<UI_Fade_Control_CS> fader;
  Ref<Scene_Open_CS> opener;
  Ref<Audio_Source> push;
};

TEST_F(Fade_Test, Fades_In_From_The_First_Frame_On_Real_Time_While_The_Game_Is_Paused) {
  EXPECT_FLOAT_EQ(fader->Alpha(), 1.0f) << "the load frame is drawn covered";
  EXPECT_FLOAT_EQ(Audio_Listener::Volume(), 0.0f);
  Time::Set_Time_Scale(0);
  for (int frame = 1; frame <= 60; ++frame) {
    world.Step(1, kFrame);
    // The first frame only starts the fade and stays fully covered, so frame n has n - 1 frames of
    // fade behind it: frame 31 expects 1 - 30/60 = 0.5. The volume mirrors the alpha, here as in
    // the fade-out.
    const float expected = 1.0f - float(frame - 1) / 60.0f;
    ASSERT_NEAR(fader->Alpha(), expected, 1e-5) << "frame " << frame;
    ASSERT_NEAR(Audio_Listener::Volume(), 1.0f - expected, 1e-5) << "frame " << frame;
  }
  world.Step(1, kFrame);  // one second after the first frame
  EXPECT_EQ(fader->Alpha(), 0.0f);
  EXPECT_EQ(Audio_Listener::Volume(), 1.0f);
  EXPECT_FALSE(fader->Is_Fading());
}

// At a steady rate, frames after the first until the picture is clear, and
// frames after a click until the next scene is loaded.
TEST_F(Fade_Test, A_Fade_Takes_Its_Time_At_Any_Frame_Rate) {
  // The fade lasts 1 second, so each expected count is 1 / dt.
  const struct {
    double dt;
    int frames;
  } cases[] = {{1.0 / 60.0, 60}, {1.0 / 30.0, 30}, {1.0 / 20.0, 20}, {1.0 / 10.0, 10}};
  for (const auto& c : cases) {
    // Each case after the first begins in "Next", where the last one ended; this brings back the
    // fading scene and renews fader and opener.
    SetUp();
    world.Step(1, c.dt);  // the scene's first frame: the fade-in begins
    int frames = 0;
    // The cap of 1000 makes a fade that never ends fail the count instead of hanging the run.
    while (fader->Alpha() > 0 && frames < 1000) {
      world.Step(1, c.dt);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << "fade-in at " << 1 / c.dt << " fps";
    opener->Open_Scene(true);
    frames = 0;
    while (Scene_Manager::Active_Scene_Name() == "Test_Scene" && frames < 1000) {
      world.Step(1, c.dt);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << "fade-out at " << 1 / c.dt << " fps";
  }
}

TEST_F(Fade_Test, The_Long_Frames_Of_A_Load_Are_Left_Out_But_A_Stall_Mid_Fade_Counts) {
  world.Step(1, 2.0);  // the frame that carried the load
  EXPECT_FLOAT_EQ(fader->Alpha(), 1.0f);
  // This second frame is dropped for its length and not its place: the frame-rate test counts a
  // second frame of 0.1 s.
  world.Step(1, 1.5);  // the scene's first picture being drawn
  EXPECT_FLOAT_EQ(fader->Alpha(), 1.0f) << "the load ate the fade";
  world.Step(1, kFrame);
  EXPECT_NEAR(fader->Alpha(), 1.0f - 1.0f / 60.0f, 1e-5);
  // Once the fade is moving, a long frame is taken in full: 1 - 1/60 - 0.5 leaves 0.483, and the
  // ordinary frame after it 0.467.
  world.Step(1, 0.5);  // a stall mid fade is time the player saw pass
  EXPECT_NEAR(fader->Alpha(), 1.0f - 1.0f / 60.0f - 0.5f, 1e-5);
  world.Step(1, kFrame);
  EXPECT_NEAR(fader->Alpha(), 1.0f - 2.0f / 60.0f - 0.5f, 1e-5);
}

TEST_F(Fade_Test, Opens_The_Scene_In_The_Frame_The_Fade_Out_Has_Covered_It) {
  world.Step(61, kFrame);
  ASSERT_EQ(fader->Alpha(), 0.0f);
  opener->Open_Scene(true);
  // The game stops within the call itself, before another frame runs, so the fade-out has to
  // advance on real time too.
  EXPECT_EQ(Time::Time_Scale(), 0.0f);
  for (int frame = 1; frame < 60; ++frame) {
    world.Step(1, kFrame);
    ASSERT_EQ(Scene_Manager::Active_Scene_Name(), "Test_Scene") << "frame " << frame;
    ASSERT_NEAR(fader->Alpha(), frame / 60.0f, 1e-5);
    ASSERT_NEAR(Audio_Listener::Volume(), 1.0f - frame / 60.0f, 1e-5);
  }
  world.Step(1, kFrame);
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Next") << "one second after the click";
  EXPECT_EQ(Time::Time_Scale(), 1.0f);
  // The next scene has no fader: it must not open near silent.
  ASSERT_FALSE(Volume_Probe::heard.empty());
  // Awake has run within the loading frame, so the first entry is already there; Start needs one
  // more frame, which is why the second is looked for only after another step.
  EXPECT_EQ(Volume_Probe::heard.front(), 1.0f) << "on waking";
  world.Step(1, kFrame);
  ASSERT_EQ(Volume_Probe::heard.size(), 2u);
  EXPECT_EQ(Volume_Probe::heard.back(), 1.0f) << "at its start step";
}

TEST_F(Fade_Test, A_Fade_Out_During_The_Fade_In_Carries_On_From_The_Shown_Alpha) {
  // The first of the 21 frames only starts the fade, so 20 count: 1 - 20/60 = 2/3. The fade-out
  // then has 1/3 to cover, which takes 20 frames at the usual pace and not a new full second.
  world.Step(21, kFrame);
  const float shown = fader->Alpha();
  ASSERT_NEAR(shown, 2.0f / 3.0f, 1e-5);
  opener->Open_Scene(true);
  float previous = shown;
  int frames = 0;
  while (Scene_Manager::Active_Scene_Name() == "Test_Scene" && frames < 200) {
    // Read before the step, because the last step loads the next scene and the fader goes with it.
    // The final reading is therefore one frame short of covered, 59/60.
    const float alpha = fader->Alpha();
    ASSERT_GE(alpha, previous - 1e-6f) << "no flash of the scene: the fade-in no longer writes";
    ASSERT_NEAR(Audio_Listener::Volume(), 1.0f - alpha, 1e-5);
    previous = alpha;
    world.Step(1, kFrame);
    ++frames;
  }
  EXPECT_EQ(frames, 20) << "a third of the fade was left to cover";
  EXPECT_NEAR(previous, 1.0f - 1.0f / 60.0f, 1e-5);
}

TEST_F(Fade_Test, Freezes_The_Scene_And_Opens_Once) {
  world.Step(61, kFrame);
  Find_Button("Open_Button").Click();
  Find_Button("Open_Button").Click();  // a double tap
  // A direct call does not pass through the button, so disabling that is not enough: the opener
  // itself has to ignore a repeat.
  opener->Open_Scene(true);            // and a caller that asks again
  world.Step(1, kFrame);
  EXPECT_EQ(push->One_Shots_Playing(), 1);
  EXPECT_FALSE(Find_Button("Open_Button").Is_Enabled());
  EXPECT_TRUE(world.scene().Find("Open_Button")->Get_Component<Image>()->Is_Enabled()) << "the pressed button stays";
  EXPECT_FALSE(Find_Button("Other_Button").Is_Enabled());
  EXPECT_FALSE(world.scene().Find("Label")->Get_Component<Image>()->Is_Enabled()) << "other buttons vanish";
  EXPECT_FALSE(world.scene().Find("Toggle")->Get_Component<Toggle>()->interactable);
  world.Step(59, kFrame);
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Next");
  world.Step(120, kFrame);
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Next") << "no second load";
}

TEST_F(Fade_Test, An_Unknown_Scene_Name_Is_Refused_And_The_Scene_Plays_On) {
  world.Step(61, kFrame);
  world.Expect_Errors();
  opener->Scene_Name = "Mission_99";
  opener->Open_Scene(true);
  ASSERT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_NE(world.Error_Lines()[0].find("Scene_Open_CS: 'Scene_Name' \"Mission_99\""), std::string::npos);
  EXPECT_EQ(Time::Time_Scale(), 1.0f);
  EXPECT_TRUE(Find_Button("Other_Button").Is_Enabled());
  // Twice the length of a fade, so a scene change that had merely been delayed would show by now.
  world.Step(120, kFrame);
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Test_Scene");
  EXPECT_EQ(fader->Alpha(), 0.0f);
  EXPECT_EQ(Audio_Listener::Volume(), 1.0f);

  // A refusal must not use up the single opening that the freeze test insists on, so the same
  // opener is tried again with a good name.
  opener->Scene_Name = "Next";  // the buttons still work
  Find_Button("Open_Button").Click();
  world.Step(60, kFrame);
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Next");
}

TEST_F(Fade_Test, Without_A_Fade_An_Empty_Name_Reopens_The_Scene_At_The_End_Of_The_Frame) {
  world.Step(61, kFrame);
  // With the name cleared, the active scene is the one opened. Its name is the same afterwards, so
  // the proof of a rebuild is that the old Ref is empty while Instance holds a new fader, covered
  // again at alpha 1.
  opener->Scene_Name.clear();
  opener->Open_Scene(false);
  world.Step(1, kFrame);
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Test_Scene");
  EXPECT_FALSE(fader) << "the scene was built afresh";
  ASSERT_TRUE(UI_Fade_Control_CS::Instance);
  EXPECT_EQ(UI_Fade_Control_CS::Instance->Alpha(), 1.0f);
  EXPECT_EQ(Time::Time_Scale(), 1.0f);
}

}  // namespace
}  // namespace sortie::test
