#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "support/hook_recorder.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

using Lines = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Recorded().clear(); }
  Test_World world;
};

// Only Update: keeps the record short where Fixed/Late would repeat.
class Update_Recorder : public Behaviour {
 public:
  void Start() override { Recorded().push_back("Start " + gameObject().name); }
  void Update() override { Recorded().push_back("Update " + gameObject().name); }
  void On_Disable() override { Recorded().push_back("On_Disable " + gameObject().name); }
  void On_Destroy() override { Recorded().push_back("On_Destroy " + gameObject().name); }
};

TEST_F(Lifecycle, CreationWakesAtOnceAndTheFirstFrameStartsBeforeUpdating) {
  world.Load([](Scene& s) {
    s.Create_Object("a").Add_Component<Hook_Recorder>();
    s.Create_Object("b").Add_Component<Hook_Recorder>();
  });
  // A scene build wakes its components when the build ends, in creation order.
  EXPECT_EQ(Recorded(), (Lines{"Awake a", "On_Enable a", "Awake b", "On_Enable b"}));
  Recorded().clear();
  world.Step(1, 0.02);  // exactly one fixed step, but nothing has started yet
  EXPECT_EQ(Recorded(), (Lines{"Start a", "Start b", "Update a", "Update b", "Late_Update a", "Late_Update b"}));
  Recorded().clear();
  world.Step(1, 0.02);
  EXPECT_EQ(Recorded(), (Lines{"Fixed_Update a", "Fixed_Update b", "Update a", "Update b", "Late_Update a",
                               "Late_Update b"}));
}

// What is placed through a camera runs after every Late_Update, whichever
// object was made first: "marks" is created before the "rig" it follows.
class Late_Recorder : public Behaviour {
 public:
  void Late_Update() override { Recorded().push_back("Late_Update " + gameObject().name); }
  void After_Camera_Update() override { Recorded().push_back("After_Camera_Update " + gameObject().name); }
};
class Late_Only_Recorder : public Behaviour {
 public:
  void Late_Update() override { Recorded().push_back("Late_Update " + gameObject().name); }
};

TEST_F(Lifecycle, AfterCameraUpdateFollowsEveryLateUpdate) {
  world.Load([](Scene& s) {
    s.Create_Object("marks").Add_Component<Late_Recorder>();
    s.Create_Object("rig").Add_Component<Late_Only_Recorder>();
    s.Create_Object("sight").Add_Component<Late_Recorder>();
  });
  for (int frame = 0; frame < 2; ++frame) {
    Recorded().clear();
    world.Step(1, 0.02);
    EXPECT_EQ(Recorded(), (Lines{"Late_Update marks", "Late_Update rig", "Late_Update sight",
                                 "After_Camera_Update marks", "After_Camera_Update sight"}))
        << "frame " << frame + 1;
  }
}

TEST_F(Lifecycle, DestructionHappensAtTheEndOfTheFrameWithOnDisableFirst) {
  Ref<Game_Object> victim;
  world.Load([&](Scene& s) {
    Game_Object& a = s.Create_Object("a");
    a.Add_Component<Update_Recorder>();
    s.Create_Object("child", &a.transform).Add_Component<Update_Recorder>();
    victim = a;
  });
  world.Step();
  Recorded().clear();
  world.scene().Destroy(*victim);
  EXPECT_TRUE(victim) << "the object stays until the end of the frame";
  world.Step();
  // Destroyed before the frame: no further hooks, then disable before destroy.
  EXPECT_EQ(Recorded(), (Lines{"On_Disable a", "On_Disable child", "On_Destroy a", "On_Destroy child"}));
  EXPECT_FALSE(victim);
  EXPECT_EQ(world.scene().Object_Count(), 0u);
}

// Destroys its target during its own Update.
class Destroyer : public Behaviour {
 public:
  Ref<Game_Object> target;
  void Update() override {
    if (target) gameObject().scene().Destroy(*target);
  }
};

TEST_F(Lifecycle, AnObjectDestroyedDuringUpdateGetsNoFurtherHooks) {
  world.Load([](Scene& s) {
    auto& d = s.Create_Object("destroyer").Add_Component<Destroyer>();
    Game_Object& later = s.Create_Object("later");
    later.Add_Component<Update_Recorder>();
    d.target = later;
  });
  Recorded().clear();
  world.Step();
  // Every Start comes before any Update; "later" was due to update after the
  // destroyer and never did.
  EXPECT_EQ(Recorded(), (Lines{"Start later", "On_Disable later", "On_Destroy later"}));
}

class Spawner : public Behaviour {
 public:
  bool spawned = false;
  void Update() override {
    if (spawned) return;
    spawned = true;
    gameObject().scene().Create_Object("spawned").Add_Component<Update_Recorder>();
  }
};

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartInTheNextFrame) {
  world.Load([](Scene& s) { s.Create_Object("spawner").Add_Component<Spawner>(); });
  world.Step();
  EXPECT_TRUE(Recorded().empty());
  world.Step();
  EXPECT_EQ(Recorded(), (Lines{"Start spawned", "Update spawned"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenFirstActivatedAndDisableWhenDeactivated) {
  Ref<Game_Object> parent;
  world.Load([&](Scene& s) {
    Game_Object& p = s.Create_Object("parent");
    p.Set_Active(false);
    s.Create_Object("child", &p.transform).Add_Component<Hook_Recorder>();
    parent = p;
  });
  world.Step();
  EXPECT_TRUE(Recorded().empty()) << "nothing wakes under an inactive parent";
  parent->Set_Active(true);
  EXPECT_EQ(Recorded(), (Lines{"Awake child", "On_Enable child"}));
  Recorded().clear();
  parent->Set_Active(false);
  EXPECT_EQ(Recorded(), (Lines{"On_Disable child"}));
  Recorded().clear();
  parent->Set_Active(true);
  EXPECT_EQ(Recorded(), (Lines{"On_Enable child"})) << "Awake runs only once";
}

TEST_F(Lifecycle, ADisabledBehaviourStartsOnlyOnceEnabled) {
  Ref<Update_Recorder> recorder;
  world.Load([&](Scene& s) {
    auto& r = s.Create_Object("late").Add_Component<Update_Recorder>();
    r.Set_Enabled(false);
    recorder = r;
  });
  world.Step(3);
  EXPECT_TRUE(Recorded().empty());
  recorder->Set_Enabled(true);
  world.Step();
  EXPECT_EQ(Recorded(), (Lines{"Start late", "Update late"}));
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  Ref<Update_Recorder> recorder;
  Ref<Game_Object> object;
  world.Load([&](Scene& s) {
    Game_Object& o = s.Create_Object("host");
    recorder = o.Add_Component<Update_Recorder>();
    object = o;
  });
  world.Step();
  Recorded().clear();
  world.scene().Destroy(*recorder);
  EXPECT_EQ(object->Get_Component<Update_Recorder>(), nullptr) << "a destroyed component is not found any more";
  world.Step();
  EXPECT_EQ(Recorded(), (Lines{"On_Disable host", "On_Destroy host"}));
  EXPECT_FALSE(recorder);
  EXPECT_TRUE(object);
}

TEST_F(Lifecycle, ApplicationNotificationsReachEveryBehaviour) {
  world.Load([](Scene& s) {
    s.Create_Object("a").Add_Component<Hook_Recorder>();
    s.Create_Object("b").Add_Component<Hook_Recorder>().Set_Enabled(false);
  });
  Recorded().clear();
  Engine::Application_Pause(true);
  Engine::Application_Pause(false);
  Engine::Application_Quit();
  EXPECT_EQ(Recorded(), (Lines{"Pause a", "Pause b", "Resume a", "Resume b", "Quit a", "Quit b"}));
}

// Behaviours that have gone, few or many (the scene clears them out of its
// list only now and then), hear nothing more; the others keep the order in
// which they were added, through to the scene's unloading.
TEST_F(Lifecycle, ApplicationNotificationsSkipDestroyedBehavioursHoweverMany) {
  for (const int gone : {1, 200}) {
    Game_Object* a = nullptr;
    world.Load([&](Scene& s) { (a = &s.Create_Object("a"))->Add_Component<Hook_Recorder>(); });
    std::vector<Game_Object*> doomed;
    for (int i = 0; i < gone; ++i) {
      doomed.push_back(&world.scene().Create_Object("doomed"));
      doomed.back()->Add_Component<Hook_Recorder>();
    }
    world.scene().Create_Object("b").Add_Component<Hook_Recorder>();
    a->Add_Component<Hook_Recorder>();  // added last, though on the first object
    for (Game_Object* o : doomed) world.scene().Destroy(*o);
    world.Step();
    Recorded().clear();
    Engine::Application_Pause(true);
    Engine::Application_Quit();
    EXPECT_EQ(Recorded(), (Lines{"Pause a", "Pause b", "Pause a", "Quit a", "Quit b", "Quit a"})) << gone;
    Recorded().clear();
    world.scene().Unload();
    EXPECT_EQ(Recorded(), (Lines{"On_Disable a", "On_Disable b", "On_Disable a", "On_Destroy a", "On_Destroy b",
                                 "On_Destroy a"}))
        << gone;
  }
}

// A template sets authored values before Awake sees them.
class Authored : public Behaviour {
 public:
  int value = 0;
  int seenInAwake = -1;
  void Awake() override { seenInAwake = value; }
};

TEST_F(Lifecycle, InstantiateWakesAfterTheTemplateHasSetItsValues) {
  world.Load([](Scene&) {});
  const Template tmpl = [](Game_Object& root) {
    root.Add_Component<Authored>().value = 7;
    root.scene().Create_Object("part", &root.transform).Add_Component<Authored>().value = 3;
  };
  Game_Object& made = world.scene().Instantiate(tmpl, Vec3(1, 2, 3), Identity_Rotation(), nullptr, "made");
  EXPECT_EQ(made.Get_Component<Authored>()->seenInAwake, 7);
  EXPECT_EQ(made.transform.Find("part")->gameObject().Get_Component<Authored>()->seenInAwake, 3);
  EXPECT_EQ(made.transform.Position(), Vec3(1, 2, 3));
}

// Leaves its fixed step from its Update on the second frame, and its Update
// by falling through to the empty base on the third.
class Leaver : public Behaviour {
 public:
  void Fixed_Update() override { Recorded().push_back("Fixed_Update"); }
  void Update() override {
    Recorded().push_back("Update");
    if (++updates == 2) Leave_Hook(Hook::Fixed_Update);
    if (updates == 3) Behaviour::Update();
  }
  int updates = 0;
};

TEST_F(Lifecycle, ALeftHookIsNeverCalledAgainEvenOnceReEnabled) {
  Ref<Leaver> leaver;
  world.Load([&](Scene& s) { leaver = s.Create_Object("a").Add_Component<Leaver>(); });
  world.Step(1, 0.02);  // starts: Update only
  world.Step(1, 0.02);  // Fixed_Update, then Update leaves the fixed step
  world.Step(1, 0.02);  // Update only, and it falls through to the base
  leaver->Set_Enabled(false);
  world.Step(1, 0.02);
  leaver->Set_Enabled(true);
  world.Step(3, 0.02);
  EXPECT_EQ(Recorded(), (Lines{"Update", "Fixed_Update", "Update", "Update"}));
}

}  // namespace
}  // namespace sortie::test
