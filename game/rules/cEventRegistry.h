// The level's event registry: one subscriber list per event type, delivery at once on the
// poster's stack in subscription order. One registry exists per level, reached through
// gEventRegistry (null outside a level); post through gamePostEvent, which keeps the rule
// "no level, no event". Game-loop thread only.
#pragma once

#include "engine/base/gArray.h"
#include "game/rules/cEvent.h"
#include "game/rules/cObserver.h"
#include "game/rules/gameEvents.h"

#include <initializer_list>

namespace Game {

class cEventRegistry {
public:
    cEventRegistry();  // every list with room for 10 subscribers
    ~cEventRegistry(); // empties and frees the lists; subscribers are not told
    cEventRegistry(const cEventRegistry&) = delete;
    cEventRegistry& operator=(const cEventRegistry&) = delete;

    // Appends observer to the list of type (a list may hold an observer twice); nothing for
    // a null observer or a type outside 0..257.
    void Subscribe(int type, cObserver* observer);
    // Removes the first occurrence of observer from the list of type.
    void UnsubscribeFromType(int type, cObserver* observer);
    // Removes every occurrence of observer from every list: the map calls it before it
    // deletes an object, so no entry outlives the object.
    void Unsubscribe(cObserver* observer);

    // Logs "[Event] <type>" under Game_Log_On_Playback (any type), then calls OnEvent of each
    // subscriber of the type, re-reading the list before each step: a handler may post
    // (delivery nests) or subscribe (an observer appended to this list hears this event too).
    void Notify(const cEvent& event);

    // The subscriber list of type; null outside 0..257.
    const gArray<cObserver*>* List(int type) const;

private:
    gArray<cObserver*> m_lists[GameEvent::Count];
};

} // namespace Game

// The level's registry; null when no level runs.
extern Game::cEventRegistry* gEventRegistry;

// Posts an event of type through the level's registry: fill (a callable taking cEvent&) sets
// its fields first. Without a registry nothing is built, filled or posted.
template <class Fill> void gamePostEvent(int type, Fill&& fill)
{
    if (!gEventRegistry)
        return;
    Game::cEvent event(type);
    fill(event);
    gEventRegistry->Notify(event);
}

// Posts an event of type with every field at its initial value.
void gamePostEvent(int type);
