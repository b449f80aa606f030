/*
 * Exercises an event that calls object-and-method handlers in the order they were added. The tests
 * fill an event with handlers taken from listeners, change the list or invoke it, then compare the
 * shared call record or the handler list itself. Together they settle what happens to duplicates,
 * to changes made while a call is running, and to handlers whose object has been destroyed.
 */
#include "game/core/multicast_event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/log.h"

namespace sortie {
namespace {

using Event = Multicast_Event<bool>;

// Subscribers write (name, method, value) into one shared record, so a test
// sees who was called in which order.
struct Call {
  std::string who;
  char method;
  bool value;
  bool operator==(const Call&) const = default;
};

struct Listener : Object {
  Listener(std::string n, std::vector<Call>& r) : name(std::move(n)), record(r) {}
  void On_A(bool v) {
    record.push_back({name, 'a', v});
    // Runs after the call is recorded, so a test can change the event from inside a handler and
    // still see that handler's own entry first.
    if (duringA) duringA();
  }
  void On_B(bool v) { record.push_back({name, 'b', v}); }
  Event::Handler A() { return Event::Handler::Bind<&Listener::On_A>(this); }
  Event::Handler B() { return Event::Handler::Bind<&Listener::On_B>(this); }

  std::string name;
  std::vector<Call>& record;
  std::function<void()> duringA;
};

class Multicast_Event_Test : public testing::Test {
 protected:
  // Log lines are counted in the destroyed-subscriber test, so lines left by an earlier test would
  // spoil the count.
  void SetUp() override { Log::Clear(); }
  // Declared before the listeners because they keep a reference to it; members are destroyed in
  // reverse order, so the record outlives them.
  std::vector<Call> record;
  Event event{"Test_Event"};
  Listener first{"first", record}, second{"second", record};
};

TEST_F(Multicast_Event_Test, Calls_Handlers_In_The_Order_Added_Duplicates_Included) {
  event.Add(first.A());
  event.Add(second.A());
  event.Add(first.B());
  event.Add(first.A());
  event.Invoke(true);
  EXPECT_EQ(record, (std::vector<Call>{{"first", 'a', true}, {"second", 'a', true}, {"first", 'b', true}, {"first", 'a', true}}));
}

TEST_F(Multicast_Event_Test, Handlers_Are_Equal_Only_For_The_Same_Object_And_Method) {
  EXPECT_EQ(first.A(), first.A());
  EXPECT_NE(first.A(), first.B());
  EXPECT_NE(first.A(), second.A());
}

TEST_F(Multicast_Event_Test, Remove_Takes_The_Last_Equal_Registration) {
  event.Add(first.A());
  event.Add(second.A());
  event.Add(first.A());
  event.Add(second.B());
  event.Remove(first.A());
  // Taking out the first equal entry instead would leave second.A, first.A, second.B, so the order
  // shows which of the two registrations went.
  EXPECT_EQ(event.Handlers(), (std::vector<Event::Handler>{first.A(), second.A(), second.B()}));
}

TEST_F(Multicast_Event_Test, Removing_A_Handler_Never_Added_Changes_Nothing) {
  event.Add(first.A());
  event.Add(second.A());
  const auto before = event.Handlers();
  event.Remove(first.B());   // same object, other method
  event.Remove(second.B());
  Listener stranger{"stranger", record};
  event.Remove(stranger.A());  // same method, other object
  EXPECT_EQ(event.Handlers(), before);
  Event empty;
  empty.Remove(first.A());
  EXPECT_TRUE(empty.Empty());
}

TEST_F(Multicast_Event_Test, Changes_Made_During_A_Call_Count_From_The_Next_Call) {
  event.Add(first.A());
  event.Add(second.A());
  Listener late{"late", record};
  // The first handler takes the second out and puts a new one in.
  first.duringA = [&] {
    event.Remove(second.A());
    event.Add(late.A());
  };
  event.Invoke(true);
  EXPECT_EQ(record, (std::vector<Call>{{"first", 'a', true}, {"second", 'a', true}}));
  // Without this the second Invoke would run the hook again and add late a second time.
  first.duringA = nullptr;
  record.clear();
  event.Invoke(false);
  EXPECT_EQ(record, (std::vector<Call>{{"first", 'a', false}, {"late", 'a', false}}));
}

TEST_F(Multicast_Event_Test, A_Handler_May_Remove_Itself_While_Being_Called) {
  event.Add(first.A());
  event.Add(second.A());
  first.duringA = [&] { event.Remove(first.A()); };
  event.Invoke(true);
  // The second handler must still be called although the list got shorter during the first one's
  // turn.
  EXPECT_EQ(record.size(), 2u);
  EXPECT_EQ(event.Handlers(), std::vector<Event::Handler>{second.A()});
}

TEST_F(Multicast_Event_Test, A_Destroyed_Subscriber_Is_Skipped_Dropped_And_Reported_Once) {
  auto doomed = std::make_unique<Listener>("doomed", record);
  event.Add(first.A());
  event.Add(doomed->A());
  event.Add(doomed->B());
  event.Add(doomed->A());
  event.Add(second.A());
  doomed.reset();
  event.Invoke(true);
  // The second listener stands behind three dead entries, so its call shows that the event carries
  // on past them.
  EXPECT_EQ(record, (std::vector<Call>{{"first", 'a', true}, {"second", 'a', true}}));
  size_t errors = 0;
  for (const auto& line : Log::Lines())
    if (line.level == Log_Level::Error) {
      ++errors;
      EXPECT_NE(line.text.find("Test_Event"), std::string::npos) << line.text;
    }
  EXPECT_EQ(errors, 2u);  // one per dead method: A (twice registered) and B
  EXPECT_EQ(event.Handlers(), (std::vector<Event::Handler>{first.A(), second.A()}));
}

// A new object may take the slot of a destroyed one; the old handler must not
// reach it.
TEST_F(Multicast_Event_Test, A_Stale_Handler_Never_Reaches_An_Object_In_The_Same_Slot) {
  auto doomed = std::make_unique<Listener>("doomed", record);
  event.Add(doomed->A());
  doomed.reset();
  // Created right after the reset, so it may be given the identity the old handler was bound to.
  // An empty record means the handler told the two apart.
  Listener successor{"successor", record};
  event.Invoke(true);
  EXPECT_TRUE(record.empty());
}

TEST_F(Multicast_Event_Test, Clear_Empties_The_List) {
  event.Add(first.A());
  event.Clear();
  event.Invoke(true);
  EXPECT_TRUE(event.Empty());
  EXPECT_TRUE(record.empty());
}

}  // namespace
}  // namespace sortie
