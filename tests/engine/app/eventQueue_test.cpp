/*
 * Checks the order in which the event queue delivers events and the moment it deletes its
 * subscribers. Recorder handlers write deliveries and their own destruction into one log, so a
 * single list of strings shows both. Events are posted first and reach the handlers in
 * DispatchEvents; the harder cases post, unsubscribe or dispatch again from inside a handler. The
 * queue owns the handlers given to Subscribe, which is why the cases create them with new and
 * never delete them.
 */
#include "engine/app/CEventQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace BraskEngine;

namespace {

// Records what it receives into a shared log; behaviour per test through a callback.
struct Recorder : IEventHandler {
    Recorder(std::string name, std::vector<std::string>* log, bool consume = false)
        : name(std::move(name)), log(log), consume(consume)
    {
    }
    ~Recorder() override { log->push_back(name + " deleted"); }
    bool Handle(const CEvent& event) override
    {
        log->push_back(name + ":" + std::to_string(event.GetType()));
        if (onHandle)
            onHandle(event);
        return consume;
    }
    // The key is the recorder's own address, the same pointer the cases pass to Unsubscribe.
    bool Matches(const void* key) const override { return key == this; }

    std::string name;
    std::vector<std::string>* log;
    bool consume;
    std::function<void(const CEvent&)> onHandle;
};

TEST(CEventQueue, NoSubscribersLeavesListsEmpty)
{
    CEventQueue q;
    // Without a subscriber the event still waits in the queue until a dispatch discards it.
    q.PostEvent(CGameMessageEvent(kFrameMessageEvent, 0, 0, 0));
    EXPECT_EQ(q.PendingCount(), 1);
    q.DispatchEvents();
    EXPECT_EQ(q.PendingCount(), 0);
    EXPECT_EQ(q.SubscriberEntries(), 0);
}

TEST(CEventQueue, TypeFilterAndConsumption)
{
    // The log is declared before the queue and so outlives it: the queue's destructor deletes the
    // recorders, and they write to the log as they go.
    std::vector<std::string> log;
    CEventQueue q;
    // Type 0 subscribes to all types. Delivery follows the order of subscription, and a handler
    // that returns true ends the delivery of that event.
    q.Subscribe(new Recorder("all", &log), 0);
    q.Subscribe(new Recorder("frame", &log, /*consume=*/true), kFrameMessageEvent);
    q.Subscribe(new Recorder("late", &log), kFrameMessageEvent);
    q.Subscribe(new Recorder("other", &log), 7);
    q.PostEvent(CGameMessageEvent(kFrameMessageEvent, 0, 0, 0));
    q.PostEvent(CGameMessageEvent(7, 1, 2, 3));
    q.DispatchEvents();
    const std::vector<std::string> expected = {"all:131328",
                                               "frame:131328", // consumed: "late" never sees it
                                               "all:7", "other:7"};
    EXPECT_EQ(log, expected);
}

TEST(CEventQueue, EventPostedDuringDispatchArrivesInSameDispatch)
{
    std::vector<std::string> log;
    CEventQueue q;
    auto* r = new Recorder("r", &log);
    // Event 2 joins the queue behind event 3, which is already waiting, so it arrives last. The
    // dispatch runs until the queue is empty, not just over the events present at its start.
    r->onHandle = [&](const CEvent& e) {
        if (e.GetType() == 1)
            q.PostEvent(CGameMessageEvent(2, 0, 0, 0));
    };
    q.Subscribe(r, 0);
    q.PostEvent(CGameMessageEvent(1, 0, 0, 0));
    q.PostEvent(CGameMessageEvent(3, 0, 0, 0));
    q.DispatchEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"r:1", "r:3", "r:2"}));
    EXPECT_EQ(q.PendingCount(), 0);
}

TEST(CEventQueue, HandlerUnsubscribingItselfDuringDelivery)
{
    std::vector<std::string> log;
    CEventQueue q;
    auto* self = new Recorder("self", &log);
    // The handler's captures live inside the recorder, so deleting it at once would destroy the
    // running callback. The log shows the deletion coming after Handle returns and before the next
    // subscriber gets the event.
    self->onHandle = [&](const CEvent&) {
        q.Unsubscribe(self);
        log.push_back("after unsubscribe"); // the handler is still alive here
    };
    q.Subscribe(self, 0);
    q.Subscribe(new Recorder("next", &log), 0);
    q.PostEvent(CGameMessageEvent(5, 0, 0, 0));
    q.DispatchEvents();
    EXPECT_EQ(log,
              (std::vector<std::string>{"self:5", "after unsubscribe", "self deleted", "next:5"}));

    log.clear();
    EXPECT_EQ(q.SubscriberEntries(), 2); // the emptied entry stays until a delivery
    q.PostEvent(CGameMessageEvent(6, 0, 0, 0));
    q.DispatchEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"next:6"}));
    EXPECT_EQ(q.SubscriberEntries(), 1);
}

// A handler that dispatches the queue from inside its own delivery (a nested dispatch).
TEST(CEventQueue, NestedDispatchKeepsTheOuterWalkAndTheHandlerAlive)
{
    std::vector<std::string> log;
    CEventQueue q;
    auto* first = new Recorder("first", &log);
    auto* nester = new Recorder("nester", &log);
    q.Subscribe(first, 0);
    q.Subscribe(nester, 0);
    q.Subscribe(new Recorder("last", &log), 0);
    // Reacting to event 2 as well would post and dispatch without end, so the callback acts on
    // event 1 alone.
    nester->onHandle = [&](const CEvent& e) {
        if (e.GetType() != 1)
            return;
        q.Unsubscribe(first); // empties the entry before the nester's
        q.PostEvent(CGameMessageEvent(2, 0, 0, 0));
        // The nested dispatch delivers event 2 to the nester and to "last" while event 1 is still
        // halfway through the list. "first" is already unsubscribed and gets nothing.
        q.DispatchEvents();
        q.Unsubscribe(nester); // itself, after the nested dispatch delivered to it
        log.push_back("nester still alive");
    };
    q.PostEvent(CGameMessageEvent(1, 0, 0, 0));
    q.DispatchEvents();
    const std::vector<std::string> expected = {
        "first:1",        "nester:1", "first deleted", "nester:2", "last:2", "nester still alive",
        "nester deleted", "last:1"}; // the outer walk still reaches the last subscriber
    EXPECT_EQ(log, expected);
    log.clear();
    q.PostEvent(CGameMessageEvent(3, 0, 0, 0));
    q.DispatchEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"last:3"}));
    EXPECT_EQ(q.SubscriberEntries(), 1);
}

TEST(CEventQueue, DestructorFreesSubscribersAndPendingEvents)
{
    std::vector<std::string> log;
    {
        // The inner scope ends the queue while the log remains readable. The missing "a:1" shows
        // that a pending event is dropped at destruction, not delivered.
        CEventQueue q;
        q.Subscribe(new Recorder("a", &log), 0);
        q.PostEvent(CGameMessageEvent(1, 0, 0, 0));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a deleted"}));
}

TEST(CEventQueue, CloneKeepsParameters)
{
    CGameMessageEvent e(9, 1, 2, 3);
    // Clone returns a separate heap object that the caller must delete. The cast relies on the
    // copy having the same type as the original.
    CEvent* c = e.Clone();
    auto* m = static_cast<CGameMessageEvent*>(c);
    EXPECT_EQ(m->GetType(), 9);
    EXPECT_EQ(m->GetParam(0) + m->GetParam(1) + m->GetParam(2), 6);
    delete c;
}

} // namespace
