// Engine events: a small publish-and-subscribe queue. One queue per process
// (appGetEventQueue); the frame posts a message event of type kFrameMessageEvent every
// pass and dispatches it at once. The game's own events travel elsewhere.
#pragma once

#include "engine/base/gArray.h"

namespace BraskEngine {

constexpr int kFrameMessageEvent = 0x20100;

class CEvent {
public:
    explicit CEvent(int type) : m_type(type) {}
    virtual ~CEvent() = default;
    virtual CEvent* Clone() const = 0; // a new copy, owned by the caller

    int GetType() const { return m_type; }

private:
    int m_type;
};

class CGameMessageEvent : public CEvent {
public:
    CGameMessageEvent(int type, int p0, int p1, int p2) : CEvent(type), m_params{p0, p1, p2} {}
    CEvent* Clone() const override { return new CGameMessageEvent(*this); }

    int GetParam(int i) const { return (i >= 0 && i < 3) ? m_params[i] : 0; }

private:
    int m_params[3];
};

// A subscriber's handler, owned by the queue once subscribed.
class IEventHandler {
public:
    virtual ~IEventHandler() = default;
    virtual bool Handle(const CEvent& event) = 0;    // true: consumed, delivery ends
    virtual bool Matches(const void* key) const = 0; // used by Unsubscribe
};

class IEventManager {
public:
    virtual ~IEventManager() = default;
    virtual void Subscribe(IEventHandler* handler, int type) = 0;
    virtual void Unsubscribe(const void* key) = 0;
};

class CEventQueue : public IEventManager {
public:
    class CEventSubscriber {
    public:
        CEventSubscriber(IEventHandler* handler, int type) : m_handler(handler), m_type(type) {}
        virtual ~CEventSubscriber() { delete m_handler; }

        IEventHandler* m_handler;
        int m_type;             // 0 = every type
        int m_busy = 0;         // Handle calls under way (nested dispatches add more)
        bool m_removed = false; // unsubscribed while busy: deleted when the last call returns
    };

    CEventQueue() = default;
    CEventQueue(const CEventQueue&) = delete;
    CEventQueue& operator=(const CEventQueue&) = delete;
    ~CEventQueue() override;

    // Appends a subscriber for handler and type (0 = all); the queue owns the handler.
    void Subscribe(IEventHandler* handler, int type) override;
    // Destroys every subscriber whose handler matches key; the entries stay empty until a
    // later delivery unlinks them, so a handler may unsubscribe during its own delivery
    // (its destruction then waits until its Handle calls, nested ones too, have returned).
    void Unsubscribe(const void* key) override;
    virtual void Lock() {}
    virtual void Unlock() {}
    // Appends a copy of event to the pending list.
    virtual void PostEvent(const CEvent& event);
    // Delivers and deletes every pending event, including those posted meanwhile.
    virtual void DispatchEvents();
    // Hands one event to the matching subscribers, in subscription order. Empty entries
    // are unlinked by the outermost delivery only, so a dispatch from inside a handler
    // does not move the entries under the walk that called it.
    void Deliver(const CEvent& event);

    int SubscriberEntries() const { return m_subscribers.Count(); }
    int PendingCount() const { return m_pending.Count() - m_pendingHead; }

private:
    gArray<CEventSubscriber*> m_subscribers; // null = emptied by Unsubscribe
    gArray<CEvent*> m_pending;
    int m_pendingHead = 0;
    int m_deliverDepth = 0;
};

// The process's queue.
CEventQueue& appGetEventQueue();

} // namespace BraskEngine

// Posts the frame's message event (0x20100; parameters 0, 0, 0) and dispatches the queue.
void appPostFrameEvent();
