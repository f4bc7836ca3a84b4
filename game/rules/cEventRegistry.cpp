// The event registry: subscription and synchronous delivery.
#include "game/rules/cEventRegistry.h"

#include "core/util/dbgLog.h"
#include "core/util/debugSwitches.h"

// Keeps one list of observer pointers per event type and calls them directly when an event is
// posted. Objects subscribe by type, gamePostEvent hands the filled event to Notify, and Notify
// walks the matching list. The registry does not own its observers, so each must be unsubscribed
// before it is destroyed.
Game::cEventRegistry* gEventRegistry = nullptr;

namespace {

constexpr int kEventListReserve = 10;

bool eventTypeInRange(int type)
{
    // The cast turns negative types into huge values, so one comparison rejects both ends: -1
    // becomes 4294967295.
    return static_cast<unsigned>(type) < static_cast<unsigned>(GameEvent::Count);
}

} // namespace

namespace Game {

cEventRegistry::cEventRegistry()
{
    for (gArray<cObserver*>& list : m_lists)
        list.Reserve(kEventListReserve);
}

cEventRegistry::~cEventRegistry()
{
    for (gArray<cObserver*>& list : m_lists)
        list.Clear();
    for (gArray<cObserver*>& list : m_lists)
        list.Free();
}

void cEventRegistry::Subscribe(int type, cObserver* observer)
{
    if (observer && eventTypeInRange(type))
        m_lists[type].PushBack(observer);
}

void cEventRegistry::UnsubscribeFromType(int type, cObserver* observer)
{
    if (!observer || !eventTypeInRange(type))
        return;
    gArray<cObserver*>& list = m_lists[type];
    for (int i = 0; i < list.Count(); ++i) {
        if (list[i] == observer) {
            list.RemoveAt(i);
            return;
        }
    }
}

void cEventRegistry::Unsubscribe(cObserver* observer)
{
    if (!observer)
        return;
    for (gArray<cObserver*>& list : m_lists) {
        // Walking backwards keeps the index right, because a removal shifts only entries that were
        // already checked.
        for (int i = list.Count() - 1; i >= 0; --i)
            if (list[i] == observer)
                list.RemoveAt(i);
    }
}

void cEventRegistry::Notify(const cEvent& event)
{
    const int type = event.type;
    if (gameDebugSwitch(DebugSwitch::Game_Log_On_Playback))
        dbgLogPrintf(0, "[Event] %d", type);
    if (!eventTypeInRange(type))
        return;
    gArray<cObserver*>& list = m_lists[type];
    for (int i = 0; i < list.Count(); ++i)
        list[i]->OnEvent(event);
}

const gArray<cObserver*>* cEventRegistry::List(int type) const
{
    // The pointer refers to the live list, so later subscriptions and removals show through it.
    return eventTypeInRange(type) ? &m_lists[type] : nullptr;
}

} // namespace Game

void gamePostEvent(int type)
{
    // The empty filler selects the template overload, which also does the check for a missing
    // registry.
    gamePostEvent(type, [](Game::cEvent&) {});
}
