/*
 * Checks the order in which an event calls its handlers, what happens when handlers subscribe or
 * unsubscribe during a raise, and what a traced event writes to the runtime's log. The plain event
 * tests record calls in locals that the handlers capture by reference. The traced tests read the
 * captured log, where the trace line and a handler's own line land in one list, so their order can
 * be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/runtime.h"
#include "engine/traced_event.h"

using engine::Event;
using engine::Subscription;
using engine::TracedEvent;

TEST(Event, HandlersRunInSubscriptionOrderWithTheArgument) {
  Event<int> e;
  std::vector<std::string> calls;
  e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Raise(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, UnsubscribeByHandle) {
  Event<> e;
  int a = 0, b = 0;
  const Subscription ha = e.Subscribe([&] { ++a; });
  e.Subscribe([&] { ++b; });
  e.Unsubscribe(ha);
  e.Raise();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, ChangesDuringARaise) {
  Event<> e;
  std::vector<std::string> calls;
  // Declared ahead of the first handler so that the lambda can capture it by reference. The real
  // handle is stored only after that handler is subscribed, which is early enough because the
  // lambda reads it at raise time.
  Subscription second = 0;
  // The first handler removes the second, which therefore does not run now,
  // and adds a third, which first runs on the next raise.
  e.Subscribe([&] {
    calls.push_back("first");
    e.Unsubscribe(second);
    e.Subscribe([&] { calls.push_back("third"); });
  });
  second = e.Subscribe([&] { calls.push_back("second"); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  // This raise unsubscribes the same handle again, which must be harmless, and adds another
  // "third" handler that waits in turn, so "third" shows up once here.
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST(Event, HandlerMayUnsubscribeItself) {
  Event<> e;
  int runs = 0;
  Subscription self = 0;
  self = e.Subscribe([&] {
    ++runs;
    e.Unsubscribe(self);
  });
  e.Raise();
  e.Raise();
  EXPECT_EQ(runs, 1);
}

namespace {

enum class Cause { Mine, Cat };
std::string CauseName(Cause c) { return c == Cause::Mine ? "MINE" : "CAT"; }

struct TracedRuntime {
  explicit TracedRuntime(bool tracing) : rt(engine::RuntimeOptions{".", "", 1}, registry) {
    rt.tracing = tracing;
    rt.log().Capture(true);
  }
  // Must stay above rt: members are constructed in declaration order and rt's constructor takes
  // the registry.
  engine::ComponentRegistry registry;
  engine::Runtime rt;
};

}  // namespace

// The trace line comes before the handlers run, so a handler's own lines
// follow the event that caused them.
TEST(TracedEvent, ARaiseWithATracingRuntimeWritesOneLineBeforeTheHandlers) {
  TracedRuntime t(true);
  TracedEvent<Cause> death{"Player.deathDelegate", CauseName};
  death.Subscribe([&](Cause c) { t.rt.log().Write("handled " + CauseName(c)); });
  death.Raise(t.rt, Cause::Cat);
  EXPECT_EQ(t.rt.log().Captured(), (std::vector<std::string>{"event: Player.deathDelegate(CAT)", "handled CAT"}));
}

TEST(TracedEvent, WritesNothingUnlessRaisedWithATracingRuntime) {
  struct Case {
    const char* what;
    bool tracing;
    bool withRuntime;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"tracing, raised with the runtime", true, true, {"event: Player.hurtDelegate()"}},
      {"tracing off", false, true, {}},
      {"raised bare, as tests do", true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TracedRuntime t(c.tracing);
    TracedEvent<> hurt{"Player.hurtDelegate"};
    int runs = 0;
    hurt.Subscribe([&] { ++runs; });
    if (c.withRuntime) {
      hurt.Raise(t.rt);
    } else {
      hurt.Raise();
    }
    EXPECT_EQ(runs, 1) << "the handlers run either way";
    EXPECT_EQ(t.rt.log().Captured(), c.lines);
  }
}
