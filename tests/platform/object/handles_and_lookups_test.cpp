/*
 * Puts Ref handles, component lookups, Broadcast and Clone to work on small live scenes. Each test
 * builds its own Test_World, makes a hierarchy in it and keeps handles or raw pointers to look at
 * afterwards. Destroy and Load_Scene merely request a change, so a Step must follow before a
 * handle is expected to read false. Raw pointers are used only while the objects they point at
 * still exist.
 */
#include <gtest/gtest.h>

#include "platform/object/broadcast.h"
#include "platform/scene/scene_manager.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

class Marker : public Behaviour {
 public:
  int id = 0;
  // Static, so it outlives the scene that filled it; being a handle and not a raw pointer, it can
  // still be asked whether its marker exists. With several markers the last one to wake holds the
  // slot.
  static inline Ref<Marker> Instance;
  void Awake() override { Instance = this; }
};

struct Ping_Receiver {
  virtual ~Ping_Receiver() = default;
  virtual void Ping() = 0;
};

class Pinged : public Behaviour, public Ping_Receiver {
 public:
  int pings = 0;
  void Ping() override { ++pings; }
};

TEST(Handles, ReadFalseAfterDestructionAndAfterASceneChange) {
  Test_World world;
  world.Add_Scene("Other", [](Scene&) {});
  Ref<Game_Object> object;
  Ref<Marker> marker;
  world.Load([&](Scene& s) {
    Game_Object& o = s.Create_Object("o");
    marker = o.Add_Component<Marker>();
    object = o;
  });
  EXPECT_TRUE(Marker::Instance);
  const Ref<Marker> copy = marker;  // copies are independent handles to the same object
  EXPECT_EQ(copy.Get(), marker.Get());

  Scene_Manager::Load_Scene("Other");
  EXPECT_TRUE(object) << "a load waits for the end of the frame";
  world.Step();
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Other");
  EXPECT_FALSE(object);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(Marker::Instance) << "a static slot of an unloaded scene reads empty";
}

TEST(Handles, ANewObjectInAFreedSlotIsNotTheOldOne) {
  Test_World world;
  world.Load([](Scene&) {});
  Game_Object& first = world.scene().Create_Object("first");
  const Ref<Game_Object> old(first);
  world.scene().Destroy(first);
  // Ends the frame in which the destruction was requested, which frees the object; from here on
  // the reference first dangles and must not be used.
  world.Step();
  Game_Object& second = world.scene().Create_Object("second");
  EXPECT_FALSE(old);
  // Must hold even if the second object was given the first one's storage, so a handle needs more
  // than an address to recognise its object.
  EXPECT_NE(old.Get(), &second);
}

TEST(HandlesDeathTest, ReachingThroughADeadHandleStopsWithAMessage) {
  // In this style the child process runs the binary afresh instead of continuing from a bare fork;
  // the world is built inside the death statement, so it belongs to the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Test_World world;
        world.Load([](Scene&) {});
        Game_Object& o = world.scene().Create_Object("gone");
        Ref<Game_Object> ref(o);
        world.scene().Destroy(o);
        world.Step();
        (void)ref->name;
      },
      "");
}

TEST(Lookups, FindComponentsOnSelfParentsChildrenAndSceneWide) {
  Test_World world;
  Game_Object *root = nullptr, *mid = nullptr, *leaf = nullptr, *hidden = nullptr;
  world.Load([&](Scene& s) {
    root = &s.Create_Object("root");
    mid = &s.Create_Object("mid", &root->transform);
    leaf = &s.Create_Object("leaf", &mid->transform);
    hidden = &s.Create_Object("hidden", &root->transform);
    root->Add_Component<Marker>().id = 1;
    leaf->Add_Component<Marker>().id = 2;
    hidden->Add_Component<Marker>().id = 3;
    // Switched off before the build ends, so its marker is present but never wakes; lookups
    // without the true argument must pass over it.
    hidden->Set_Active(false);
  });
  EXPECT_EQ(leaf->Get_Component_In_Parent<Marker>()->id, 2) << "self first";
  EXPECT_EQ(mid->Get_Component_In_Parent<Marker>()->id, 1);
  EXPECT_EQ(mid->Get_Component<Marker>(), nullptr);

  auto ids = [](const std::vector<Marker*>& v) {
    std::vector<int> out;
    for (auto* m : v) out.push_back(m->id);
    return out;
  };
  EXPECT_EQ(ids(root->Get_Components_In_Children<Marker>()), (std::vector<int>{1, 2}));
  // Pins a depth-first walk: root, mid, leaf, hidden gives 1, 2, 3, while going level by level
  // would meet hidden before leaf and give 1, 3, 2.
  EXPECT_EQ(ids(root->Get_Components_In_Children<Marker>(true)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ids(world.scene().Find_Objects_Of_Type<Marker>()), (std::vector<int>{1, 2}));
  EXPECT_EQ(ids(world.scene().Find_Objects_Of_Type<Marker>(true)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(root->transform.Find("mid/leaf"), &leaf->transform);
  EXPECT_EQ(world.scene().Find("hidden"), nullptr) << "Find sees active objects only";
}

TEST(Broadcast, ReachesEveryDescendantOnceIncludingSwitchedOffOnes) {
  Test_World world;
  std::vector<Pinged*> all;
  Game_Object* root = nullptr;
  world.Load([&](Scene& s) {
    root = &s.Create_Object("root");
    Game_Object& a = s.Create_Object("a", &root->transform);
    Game_Object& b = s.Create_Object("b", &a.transform);
    Game_Object& off = s.Create_Object("off", &root->transform);
    off.Set_Active(false);
    for (Game_Object* o : {root, &a, &b, &off}) all.push_back(&o->Add_Component<Pinged>());
    // The last entry is the component on off, so that one is both disabled itself and on an
    // inactive object, and must still be pinged.
    all.back()->Set_Enabled(false);
    s.Create_Object("outsider").Add_Component<Pinged>();
  });
  Broadcast<Ping_Receiver>(*root, [](Ping_Receiver& r) { r.Ping(); });
  for (Pinged* p : all) EXPECT_EQ(p->pings, 1) << p->gameObject().name;
  EXPECT_EQ(world.scene().Find("outsider")->Get_Component<Pinged>()->pings, 0);
}

// Holds references into its own tree and out of it.
class Linked : public Behaviour {
 public:
  Ref<Game_Object> part;
  // Set both ways between ship and turret, which makes a cycle that a clone has to reproduce among
  // the copies.
  Ref<Linked> partner;
  Ref<Game_Object> outside;
  int value = 0;
};

TEST(Clone, CopiesComponentsByValueAndRemapsReferencesInsideTheTree) {
  Test_World world;
  Game_Object *original = nullptr, *stranger = nullptr;
  world.Load([&](Scene& s) {
    stranger = &s.Create_Object("stranger");
    original = &s.Create_Object("ship");
    original->transform.Set_Position(Vec3(5, 0, 0));
    Game_Object& turret = s.Create_Object("turret", &original->transform);
    turret.tag = "Gun";
    turret.layer = 11;
    turret.Set_Active(false);
    auto& a = original->Add_Component<Linked>();
    auto& b = turret.Add_Component<Linked>();
    a.part = turret;
    a.partner = b;  // points at a component made after this one
    a.outside = *stranger;
    a.value = 42;
    b.partner = a;
  });
  Game_Object& copy = world.scene().Clone(*original);
  auto* a = copy.Get_Component<Linked>();
  // The transform's Find reaches the turret although it is switched off, unlike the scene's Find.
  Game_Object* turretCopy = &copy.transform.Find("turret")->gameObject();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->value, 42);
  EXPECT_EQ(a->part.Get(), turretCopy);
  EXPECT_EQ(a->partner.Get(), turretCopy->Get_Component<Linked>());
  EXPECT_EQ(turretCopy->Get_Component<Linked>()->partner.Get(), a);
  EXPECT_EQ(a->outside.Get(), stranger) << "references out of the tree stay";
  EXPECT_EQ(copy.transform.Position(), Vec3(5, 0, 0));
  EXPECT_NE(&copy, original);
  // What the physics and the game tell objects apart by comes along.
  EXPECT_TRUE(turretCopy->Compare_Tag("Gun"));
  EXPECT_EQ(turretCopy->layer, 11);
  EXPECT_FALSE(turretCopy->Active_Self());
}

}  // namespace
}  // namespace sortie::test
