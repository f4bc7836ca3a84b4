// The wind hole: its wind area and the closing operation.
#include "game/objects/bonuses/cWindHole.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDraw.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Map {

namespace {

// Keeps a rectangle of wind active until workers finish a repair operation on the hole. Loading
// reads the rectangle and starts the effect, and the walker's test reads holeState, which is 0
// while the wind blows. A player's order is checked and started in TryStartOperation, and its
// completion sets holeState to 1, which switches off both the wind test and further orders.
constexpr int kWindWalkAction = 2;
constexpr int kWindWorkAction = 8;
constexpr int kWindReleaseMode = 2;

} // namespace

bool cWindHole::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    aboundXS = iniGetInt(file, section, "aboundXS", 0);
    aboundYS = iniGetInt(file, section, "aboundYS", 0);
    aboundX = iniGetInt(file, section, "aboundX", 0);
    aboundY = iniGetInt(file, section, "aboundY", 0);
    effectName.Set(iniGetString(file, section, "effectName", ""));
    SetAnimation(holeState, false);
    // A second load would otherwise leave the earlier effect behind, so it is deleted before the
    // slot is reused.
    if (effects[0])
        effects[0]->Delete();
    effects[0] = new FxManager::cSimplePyro(effectName.c_str());
    effects[0]->MoveToPixel(static_cast<int32_t>(x) + gameSideOffset(), static_cast<int32_t>(y));
    StartEffect(0);
    return true;
}

void cWindHole::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::WitchCasts, this);
}

void cWindHole::SetAnimation(int slot, bool)
{
    currentAnim = slot;
}

bool cWindHole::ContainsPoint(gPoint point) const
{
    if (holeState != 0)
        return false;
    // aboundXS and aboundYS are half sizes and the edges are outside. With x 100.4, aboundX 20 and
    // aboundXS 50 the centre rounds to 120, so 71 to 169 is inside while 70 and 170 are not. A
    // half size of 0 contains no point.
    const long cx = std::lrintf(x + static_cast<float>(aboundX));
    const long cy = std::lrintf(y + static_cast<float>(aboundY));
    return cx - aboundXS < point.x && point.x < cx + aboundXS && cy - aboundYS < point.y &&
           point.y < cy + aboundYS;
}

void cWindHole::DrawDebug(const sDrawContext* context)
{
    cSubjectObject::DrawDebug(context);
    if (!mapContextUsable(context) || !(debugDraw & 1))
        return;
    // The same rounding as in ContainsPoint keeps the drawn area on the tested one; the side
    // offset and the context's shift only move it to the screen.
    const int cx = static_cast<int>(std::lrintf(x + static_cast<float>(aboundX))) +
                   gameSideOffset() + context->x;
    const int cy = static_cast<int>(std::lrintf(y + static_cast<float>(aboundY))) + context->y;
    if (HasFlag(OBJECT_HOVERED))
        grFillRect(cx - aboundXS, cy - aboundYS, cx + aboundXS, cy + aboundYS,
                   kWindHoleHoverColour);
    else
        grDrawRect(cx - aboundXS, cy - aboundYS, cx + aboundXS, cy + aboundYS,
                   kWindHoleDebugColour);
}

bool cWindHole::IsOperable()
{
    return true;
}

bool cWindHole::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::Repair, cost, true);
}

void cWindHole::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, nullptr, "#OBJECT_HINT_SPEND", nullptr);
}

const char* cWindHole::GetHint()
{
    return nullptr;
}

bool cWindHole::OnOperationComplete()
{
    const bool answer = cSubjectObject::OnOperationComplete();
    Close();
    // The state changes before the events are posted, so a listener that asks the hole during them
    // already finds it closed.
    holeState = 1;
    SetAnimation(1, false);
    StopEffect(0);
    StopEffect(1);
    obstaclePostNamedEvent(GameEvent::ObjectRemoved, *this);
    obstaclePostNamedEvent(GameEvent::ObjectCompleted, *this);
    return answer;
}

StartAnswer cWindHole::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // Orders not from the player, and answers other than Allowed, pass through unchanged. A closed
    // hole also returns the subject's answer without starting anything, which matters because
    // IsOperable stays true after closing.
    if (!byPlayer || answer != StartAnswer::Allowed || holeState != 0)
        return answer;
    if (!CanAfford(OperationKind::Repair))
        return StartAnswer::Refused;
    operation.walkAction = kWindWalkAction;
    operation.workAction = kWindWorkAction;
    operation.releaseMode = kWindReleaseMode;
    StartOperation(OperationKind::Repair);
    return StartAnswer::Started;
}

} // namespace Map
