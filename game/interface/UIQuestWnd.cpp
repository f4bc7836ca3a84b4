// The quest dialog window (layout, name and dialog requests only).
#include "game/interface/UIQuestWnd.h"

#include "core/util/dbgLog.h"
#include "core/util/gameScreen.h"

namespace Interface {

void UIQuestWnd::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section);
    SetName("QuestWnd");
    MoveBy(gameSideOffset(), 0);
}

void UIQuestWnd::ShowDialog(int number)
{
    lastDialog = number;
    dbgLogPrintf(0, "[QuestWnd] dialog %d", number);
}

} // namespace Interface
