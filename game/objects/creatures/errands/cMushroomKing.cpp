// The mushroom king: his bubbles, the idle cycle and his errand.
#include "game/objects/creatures/errands/cMushroomKing.h"

#include "core/fx/cSimplePyro.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

// Plays the mushroom king's scene: a bubble effect rebuilt after either kind of load, an idle
// cycle stepped before the subject's own update, and one errand. The idle timer stays stopped
// until OnLevelLoaded passes it to errandLink. A started errand makes him unclickable, the
// accepted worker brings the story event and the dialog, and completion is posted before the
// subject handles it.
cMushroomKing::cMushroomKing()
{
    idleTimer.Stop();
    SetFlag(OBJECT_CLICKABLE, true);
}

// Slot 0 of effects must hold null or a live effect here; the old one is deleted before its
// pointer is overwritten, so bubbles never double up.
void cMushroomKing::MakeBubbles()
{
    if (effects[0])
        effects[0]->Delete();
    effects[0] = new FxManager::cSimplePyro(kMushroomKingEffect);
}

bool cMushroomKing::LoadFromIni(const char* file, const char* section)
{
    const bool loaded = cSubjectObject::LoadFromIni(file, section);
    // Made even when the subject's load failed; the caller still gets that load's result.
    MakeBubbles();
    return loaded;
}

bool cMushroomKing::Load(Core::cBinaryStream& stream)
{
    const bool loaded = cSubjectObject::Load(stream);
    MakeBubbles();
    return loaded;
}

void cMushroomKing::OnLevelLoaded()
{
    errandLink(*this, &idleTimer);
}

bool cMushroomKing::Update(int dt)
{
    errandIdleStep(*this, idleTimer, dt);
    return cSubjectObject::Update(dt);
}

bool cMushroomKing::IsOperable()
{
    return true;
}

void cMushroomKing::GetChildScriptIni(char* out, int size)
{
    errandChildScript(kErrandChildScript, out, size);
}

void cMushroomKing::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    errandSaveChildScript(*this, file, kErrandChildScript);
}

StartAnswer cMushroomKing::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer =
        errandStart(*this, byPlayer, OperationKind::GetResource, 2, 1, 1, false);
    // A query with byPlayer false, or a refused start, leaves him clickable. No method of this
    // class sets the flag again after a start.
    if (byPlayer && answer == StartAnswer::Started)
        SetFlag(OBJECT_CLICKABLE, false);
    return answer;
}

bool cMushroomKing::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    gamePostEvent(GameEvent::MushroomKingStep);
    errandShowDialog(kMushroomKingDialog);
    return true;
}

bool cMushroomKing::OnOperationComplete()
{
    errandPostCompleted(*this, true);
    return cSubjectObject::OnOperationComplete();
}

} // namespace Map
