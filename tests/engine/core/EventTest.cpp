/*
 * Checks that handler lists may change while they are being called, and that a Subscription's
 * lifetime decides how long its handler stays. An Event drops the handler when its Subscription is
 * unsubscribed or destroyed. In both Event and EventList, a handler added during a call is first
 * called by the next one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::EventList;
using engine::Subscription;

TEST(EventTest, HandlersMaySubscribeAndUnsubscribeWhileRaised) {
    Event<int> event;
    std::vector<std::string> calls;
    Subscription first, second, late;
    first = event.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        second.Unsubscribe();  // removed while raised
        late = event.Subscribe(
            [&](int w) { calls.push_back("late" + std::to_string(w)); });  // added while raised
    });
    second = event.Subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first1"});
    calls.clear();
    // With first gone, the second raise does not replace late with a new subscription, so the
    // handler added during the first raise answers alone.
    first.Unsubscribe();
    event.Invoke(2);
    EXPECT_EQ(calls, std::vector<std::string>{"late2"});
}

TEST(EventTest, AHandlerMayRemoveItselfAndSubscriptionsEndWithTheirOwner) {
    Event<> event;
    int calls = 0;
    std::optional<Subscription> self;
    self = event.Subscribe([&] {
        ++calls;
        self->Unsubscribe();
    });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 1);
    {
        auto scoped = event.Subscribe([&] { ++calls; });
        EXPECT_EQ(event.subscriberCount(), 1);
    }
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
    // Declared outside the block, so the event is destroyed first and Unsubscribe() runs with the
    // event already gone.
    Subscription s;
    {
        Event<> event;
        s = event.Subscribe([] {});
    }
    s.Unsubscribe();
    SUCCEED();
}

TEST(EventTest, EventListCallsInOrderAndSurvivesChangesDuringInvoke) {
    EventList<> list;
    std::vector<int> order;
    list.AddListener([&] { order.push_back(1); });
    list.AddListener([&] {
        order.push_back(2);
        list.AddListener([&] { order.push_back(3); });
    });
    // The second listener adds another on every call, so this one Invoke takes the count from 2 to
    // 3 without calling the new listener.
    list.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(list.count(), 3);
}
