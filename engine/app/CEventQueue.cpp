/*
 * Stores a copy of each posted event in order and hands it to the subscribers whose type fits.
 * PostEvent appends to the pending array, DispatchEvents takes entries off at m_pendingHead, and
 * Deliver walks the subscribers. The delivery depth and the busy counts let a handler post,
 * dispatch or unsubscribe in the middle of a delivery.
 */
#include "engine/app/CEventQueue.h"

namespace BraskEngine {

CEventQueue::~CEventQueue()
{
    for (CEventSubscriber* s : m_subscribers)
        delete s;
    // Entries before m_pendingHead were already deleted by DispatchEvents, so starting at 0 would
    // free them twice.
    for (int i = m_pendingHead; i < m_pending.Count(); ++i)
        delete m_pending[i];
    m_subscribers.Free();
    m_pending.Free();
}

void CEventQueue::Subscribe(IEventHandler* handler, int type)
{
    if (handler)
        m_subscribers.PushBack(new CEventSubscriber(handler, type));
}

void CEventQueue::Unsubscribe(const void* key)
{
    for (CEventSubscriber*& s : m_subscribers) {
        if (!s || !s->m_handler->Matches(key))
            continue;
        if (s->m_busy > 0)
            s->m_removed = true; // destroyed once its Handle calls return
        else
            delete s;
        s = nullptr;
    }
}

void CEventQueue::PostEvent(const CEvent& event)
{
    Lock();
    m_pending.PushBack(event.Clone());
    Unlock();
}

void CEventQueue::DispatchEvents()
{
    for (;;) {
        CEvent* event = nullptr;
        Lock();
        if (m_pendingHead < m_pending.Count())
            event = m_pending[m_pendingHead++];
        // With two events the head goes 0, 1, 2; at 2 it equals the count and both return to 0, so
        // the array does not keep growing.
        if (m_pendingHead == m_pending.Count()) {
            m_pending.Clear();
            m_pendingHead = 0;
        }
        // Released before Deliver, because a handler may call PostEvent, which takes the lock
        // itself.
        Unlock();
        if (!event)
            return;
        Deliver(*event);
        delete event;
    }
}

void CEventQueue::Deliver(const CEvent& event)
{
    ++m_deliverDepth;
    for (int i = 0; i < m_subscribers.Count();) {
        CEventSubscriber* s = m_subscribers[i];
        if (!s) {
            // After a removal i stays put, since the next entry now sits at i.
            if (m_deliverDepth == 1)
                m_subscribers.RemoveAt(i);
            else
                ++i;
            continue;
        }
        if (s->m_type == 0 || s->m_type == event.GetType()) {
            ++s->m_busy;
            const bool consumed = s->m_handler->Handle(event);
            // s may be gone after this, so the result was saved in consumed.
            if (--s->m_busy == 0 && s->m_removed)
                delete s;
            if (consumed)
                break;
        }
        ++i;
    }
    --m_deliverDepth;
}

CEventQueue& appGetEventQueue()
{
    static CEventQueue queue;
    return queue;
}

} // namespace BraskEngine

void appPostFrameEvent()
{
    BraskEngine::CEventQueue& queue = BraskEngine::appGetEventQueue();
    queue.PostEvent(BraskEngine::CGameMessageEvent(BraskEngine::kFrameMessageEvent, 0, 0, 0));
    queue.DispatchEvents();
}
