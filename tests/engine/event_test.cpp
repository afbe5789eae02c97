#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event.h"

using engine::Event;
using engine::Subscription;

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
