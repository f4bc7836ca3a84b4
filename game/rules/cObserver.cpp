// The observer base: logging and passing events on to the children.
#include "game/rules/cObserver.h"

#include "core/util/dbgLog.h"
#include "core/util/debugSwitches.h"

namespace Game {

void cObserver::OnEvent(const cEvent& event)
{
    if (gameDebugSwitch(DebugSwitch::Game_Log_On_Playback))
        dbgLogPrintf(0, "[OnEvent] %d", event.type);
    for (int i = 0; i < m_children.Count(); ++i)
        m_children.At(static_cast<unsigned>(i))->OnEvent(event);
}

void cObserver::AddChild(cObserver* child)
{
    if (child)
        m_children.PushBack(child);
}

} // namespace Game
