/*
 * Places targets in a flight scene, lets it run a frame or more, and compares what the radar holds
 * and draws with worked-out values. One group of tests runs without an aircraft and follows the
 * registry alone: which units enter, in what order they are enumerated and how they leave. The
 * other adds a motionless aircraft and checks the symbol on the plan view and the marker in the
 * camera view for the same registry entries. The loaders fill the shared Flight_Scene and must
 * step the world before a test reads it, because units register only in their first frame.
 */
#include "game/hud/radar_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/general_settings.h"
#include "game/enemy/npc_id.h"
#include "game/mission/score_manager.h"
#include "game/player/camera_control.h"
#include "game/player/flying_control.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "support/flight_scene.h"
#include "support/test_world.h"

namespace sortie {
namespace {

class Radar_Test : public testing::Test {
 protected:
  void Load(std::function<void(Scene&)> units) {
    test::Flight_Scene_Options o;
    o.withAircraft = false;
    o.extra = std::move(units);
    world.Load([this, o](Scene& s) { test::Build_Flight_Scene(s, o, fs); });
    world.Step();
  }
  // The registry's enumeration, by unit name.
  std::string Order() {
    // Each unit is dereferenced for its name, so this may be called only while every registered
    // unit is alive. Names are joined by single spaces, and an empty registry gives an empty
    // string.
    std::string out;
    fs.radar->Radar_Prop_Dic.For_Each([&](const Ref<Transform>& unit, const Radar_Prop&) {
      out += (out.empty() ? "" : " ") + unit->gameObject().name;
    });
    return out;
  }
  // The unit must exist and carry an NPC_ID_CS; nothing here checks for null.
  NPC_ID_CS& Unit(const std::string& name) { return *world.scene().Find(name)->Get_Component<NPC_ID_CS>(); }

  test::Test_World world;
  test::Flight_Scene fs;
};

TEST_F(Radar_Test, Units_Register_In_Their_First_Frame_And_Are_Counted) {
  Load([](Scene& s) {
    for (const char* name : {"A", "B", "C"}) test::Add_Target(s, name, Vec3(0, 0, 100), 0);
  });
  EXPECT_EQ(Order(), "A B C");
  EXPECT_EQ(fs.score->Enemy_Count(), 3);
}

// Removed B then C: the next unit takes C's place, the one after takes B's.
TEST_F(Radar_Test, A_Unit_Added_After_Removals_Takes_The_Place_Of_The_Last_Removed) {
  Load([](Scene& s) {
    for (const char* name : {"A", "B", "C", "D"}) test::Add_Target(s, name, Vec3(0, 0, 100), 1);
  });
  // Two different messages are used on purpose: either one has to take the unit out of the
  // registry.
  Broadcast_Destroyed_Linkage(Unit("B").gameObject());
  Broadcast_Ship_Destroyed(Unit("C").gameObject());
  EXPECT_EQ(Order(), "A D");
  test::Add_Target(world.scene(), "E", Vec3(0), 2);
  test::Add_Target(world.scene(), "F", Vec3(0), 3);
  // Units added to a running scene also wait for their first frame, so E and F enter here, in the
  // order they were created.
  world.Step();
  EXPECT_EQ(Order(), "A F E D");
}

TEST_F(Radar_Test, A_Unit_Leaves_With_Its_Symbol_And_Marker_Exactly_Once) {
  Load([](Scene& s) { test::Add_Target(s, "Ship", Vec3(0, 0, 100), 2); });
  // A copy, not a reference: the entry is about to leave the registry, and the copied Refs are
  // what later shows that the symbol and the marker are gone.
  const Radar_Prop prop = *fs.radar->Radar_Prop_Dic.Find(Unit("Ship").transform());
  Broadcast_Ship_Destroyed(Unit("Ship").gameObject());
  Broadcast_Destroyed_Linkage(Unit("Ship").gameObject());  // a second message is ignored
  world.Step();
  EXPECT_TRUE(fs.radar->Radar_Prop_Dic.empty());
  EXPECT_FALSE(prop.symbolRectTransform);
  EXPECT_FALSE(prop.markerTransform);
}

// 4 and -1 are the nearest codes outside the range and 3 is its upper end, so a bound that is off
// by one fails here.
TEST_F(Radar_Test, Type_Codes_Outside_0_To_3_Register_Nothing) {
  Load([](Scene& s) {
    test::Add_Target(s, "Odd", Vec3(0), 4);
    test::Add_Target(s, "Negative", Vec3(0), -1);
    test::Add_Target(s, "Ace", Vec3(0), 3);
  });
  EXPECT_EQ(Order(), "Ace");
}

// The aircraft holds still at (0, 100, 0) facing +z, turned 90 degrees from
// the world's heading when asked; the camera rig sits behind it.
class Radar_Drawing_Test : public Radar_Test {
 protected:
  // Only the heading is given at loading; a test that wants pitch or roll sets it afterwards.
  void Load_With_Aircraft(float heading, std::function<void(Scene&)> units) {
    test::Flight_Scene_Options o;
    o.aircraftEuler = Vec3(0, heading, 0);
    o.configure = [](Player_Flying_Control_CS& f) { f.standardSpeed = 0; };
    o.extra = std::move(units);
    world.Load([this, o](Scene& s) { test::Build_Flight_Scene(s, o, fs); });
    world.Step(2);
  }
  // The reference points into the registry, so it holds only while the unit stays registered. The
  // unit must be there: a failed lookup is not caught.
  const Radar_Prop& Prop(const std::string& name) {
    return *fs.radar->Radar_Prop_Dic.Find(world.scene().Find(name)->transform);
  }
  Vec2 Symbol(const std::string& name) { return Prop(name).symbolRectTransform->Rect()->anchoredPosition; }
};

// Pitch and roll must not tilt the plan view: only the heading turns it.
TEST_F(Radar_Drawing_Test, Symbols_Are_Heading_Up_And_Sit_On_The_Rim_Beyond_Range) {
  // The plan view draws 0.6 units a metre, so 400 m reaches the rim at 240, and height is ignored.
  // Beyond that the symbol keeps its direction but is pulled in: (300, 400) is 500 m away, is
  // shortened to (240, 320), and lands at (144, 192).
  struct Case {
    const char* name;
    Vec3 offset;  // from the aircraft, in the frame of its heading alone
    Vec2 symbol;
  };
  const Case cases[] = {
      {"Ahead_High", Vec3(0, 300, 200), Vec2(0, 120)},
      {"Right", Vec3(100, -50, 0), Vec2(60, 0)},
      {"Left_Behind", Vec3(-200, 40, -100), Vec2(-120, -60)},
      {"Overhead", Vec3(0, 250, 0), Vec2(0, 0)},
      {"At_Range", Vec3(0, 0, 400), Vec2(0, 240)},
      {"Ten_Times_Range", Vec3(0, 0, 4000), Vec2(0, 240)},
      {"Beyond_Range_Aslant", Vec3(300, 0, 400), Vec2(144, 192)},
      {"Far_Left", Vec3(-4000, 0, 0), Vec2(-240, 0)},
      {"Behind", Vec3(0, -80, -100), Vec2(0, -60)},
  };
  for (Vec3 attitude : {Vec3(0, 0, 0), Vec3(0, 90, 0), Vec3(35, 210, 50), Vec3(-60, 300, -120)}) {
    Load_With_Aircraft(attitude.y, [&](Scene& s) {
      // The offsets are turned by the heading alone, so the expected symbols are the same for all
      // four attitudes; pitch or roll leaking into the view would move them.
      const Quat turn = Euler(0, attitude.y, 0);
      for (const Case& c : cases) test::Add_Target(s, c.name, Vec3(0, 100, 0) + turn * c.offset, 0);
    });
    fs.flight->Set_Enabled(false);  // hold the attitude: a banked aircraft would turn
    fs.aircraft->Set_Rotation(Euler(attitude));
    world.Step();
    const Transform& pivot = world.scene().Find("Radar_Pivot")->transform;
    EXPECT_LT(glm::distance(pivot.Position(), Vec3(0, 100, 0)), 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::abs(glm::dot(pivot.Rotation(), Euler(0, attitude.y, 0))), 1 - 1e-5f) << "level, on the heading";
    for (const Case& c : cases) {
      EXPECT_NEAR(Symbol(c.name).x, c.symbol.x, 0.01f) << c.name << " attitude " << attitude.x << " " << attitude.y
                                                       << " " << attitude.z;
      EXPECT_NEAR(Symbol(c.name).y, c.symbol.y, 0.01f) << c.name << " attitude " << attitude.x << " " << attitude.y
                                                       << " " << attitude.z;
    }
  }
}

// Between 50 m and 200 m the opacity rises from 0.05 to 0.7 and the scale falls from 2.5 to 0.5;
// outside that span both hold their end values. At 125 m, halfway, they are 0.375 and 1.5.
// Aircraft and targets share the height of 100, so z is the distance.
TEST_F(Radar_Drawing_Test, Markers_Shrink_And_Darken_With_Distance_And_Hide_Behind_The_Camera) {
  Load_With_Aircraft(0, [](Scene& s) {
    test::Add_Target(s, "Near", Vec3(0, 100, 30), 1);
    test::Add_Target(s, "Middle", Vec3(0, 100, 125), 1);
    test::Add_Target(s, "Far", Vec3(0, 100, 250), 1);
    test::Add_Target(s, "Behind_Camera", Vec3(0, 100, -600), 1);
  });
  const Radar_Prop& near = Prop("Near");
  EXPECT_TRUE(near.markerImage->Is_Enabled());
  EXPECT_NEAR(near.markerImage->color.w, 0.05f, 1e-5f);
  EXPECT_NEAR(near.markerTransform->Local_Scale().x, 2.5f, 1e-5f);
  const Radar_Prop& middle = Prop("Middle");  // halfway from 50 m to 200 m
  EXPECT_NEAR(middle.markerImage->color.w, 0.375f, 1e-5f);
  EXPECT_NEAR(middle.markerTransform->Local_Scale().x, 1.5f, 1e-5f);
  const Radar_Prop& far = Prop("Far");
  EXPECT_NEAR(far.markerImage->color.w, 0.7f, 1e-5f);
  EXPECT_NEAR(far.markerTransform->Local_Scale().x, 0.5f, 1e-5f);
  EXPECT_FALSE(Prop("Behind_Camera").markerImage->Is_Enabled());
  // At 600 m behind it is also out of range, so the symbol sits on the lower rim.
  EXPECT_NEAR(Symbol("Behind_Camera").y, -240, 0.01f) << "the symbol stays";

  fs.camera->fieldOfView = 30;  // zoomed in: markers twice the size
  General_Settings_CS::IsZoomButtonPressing = false;
  fs.rig->Set_Enabled(false);  // hold the field of view where it is
  // The marker is redrawn only when a frame runs, so the new field of view shows in its scale
  // after this step.
  world.Step();
  EXPECT_NEAR(far.markerTransform->Local_Scale().x, 1.0f, 1e-4f);

  fs.aircraft->gameObject().tag = "Finish";  // the player is down
  // The tag alone has to hide the markers: no destruction message is sent and the aircraft object
  // still exists. Both markers were visible before, so the checks see a real change.
  world.Step();
  EXPECT_FALSE(near.markerImage->Is_Enabled());
  EXPECT_FALSE(far.markerImage->Is_Enabled());
}

}  // namespace
}  // namespace sortie
