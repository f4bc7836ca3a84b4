// Base of everything that hears game events: map objects, controllers, the observer parts of
// the in-level interface windows, the level tasks.
#pragma once

#include "engine/base/gSmallArray.h"
#include "game/rules/cEvent.h"

namespace Game {

class cObserver {
public:
    // Logs "[OnEvent] <type>" under Game_Log_On_Playback, then passes the event to each child
    // in order (the count is re-read before each step). Overrides that have children call it.
    virtual void OnEvent(const cEvent& event);

    // Appends a child observer (not owned); null is ignored.
    void AddChild(cObserver* child);
    int ChildCount() const { return m_children.Count(); }

protected:
    gSmallArray<cObserver*, 5> m_children;
};

} // namespace Game
