// The girl in a red hood of level 13: the idle cycle and her errand.
#include "game/objects/creatures/errands/cRedhood13.h"

#include "game/objects/creatures/errands/errandShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

// Plays a one-errand scene: she idles until a player's click starts the errand, which then makes
// her unclickable. OnLevelLoaded passes the stopped idle timer to errandLink, and Update steps it
// before the subject's update. The worker's accepted arrival brings the story event and the
// dialog, while the errand's end only posts completion and goes on to the subject.
cRedhood13::cRedhood13()
{
    idleTimer.Stop();
    SetFlag(OBJECT_CLICKABLE, true);
}

void cRedhood13::OnLevelLoaded()
{
    errandLink(*this, &idleTimer);
}

bool cRedhood13::Update(int dt)
{
    errandIdleStep(*this, idleTimer, dt);
    return cSubjectObject::Update(dt);
}

bool cRedhood13::IsOperable()
{
    return true;
}

void cRedhood13::GetChildScriptIni(char* out, int size)
{
    errandChildScript(kErrandChildScript, out, size);
}

void cRedhood13::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    errandSaveChildScript(*this, file, kErrandChildScript);
}

StartAnswer cRedhood13::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer =
        errandStart(*this, byPlayer, OperationKind::GetResource, 2, 1, 1, false);
    // Only a player's successful start takes the click away; a query or a refusal leaves her
    // available for another try.
    if (byPlayer && answer == StartAnswer::Started)
        SetFlag(OBJECT_CLICKABLE, false);
    return answer;
}

bool cRedhood13::OnWorkerArrived(int32_t personId)
{
    // An arrival the subject refuses returns here, so it cannot advance the story or open the
    // dialog.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    gamePostEvent(GameEvent::RedhoodStep);
    errandShowDialog(kRedhood13Dialog);
    return true;
}

bool cRedhood13::OnOperationComplete()
{
    errandPostCompleted(*this, false);
    return cSubjectObject::OnOperationComplete();
}

bool cRedhood13::IsFirstErrand()
{
    return true;
}

} // namespace Map
