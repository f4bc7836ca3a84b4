// The mega bridge: its states with their tracks, the orders that rebuild it and its drawing.
#include "game/objects/obstacles/cMegaBridge.h"

#include "core/anim/N_Animation.h"
#include "engine/app/appClock.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/cObjectFactory.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/obstacles/cMegaBridgeHandrail.h"
#include "game/objects/economyShared.h"
#include "game/objects/obstacles/economyStepOrder.h"
#include "game/objects/obstacles/megaBridgeShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cmath>
#include <cstdio>

namespace Map {

namespace {

// Plays a bridge through collapse and rebuilding, with SetState as the one place where track,
// state, handrail and order kind change together. A hit event starts stateTimer, and Update turns
// its firing into the collapse and then the wait for an order. Each paid order runs from
// TryStartOperation through OnWorkerArrived to OnOperationComplete, which shows a rebuilding track
// and times it; Update then moves on to the next wait or the finished bridge. SetState starts no
// timer itself, so a caller entering a timed state must set stateTimer afterwards, from the new
// trackNode.
constexpr const char* kMegaBridgeSound = "Bridge_and_lians";
constexpr const char* kMegaBridgeDust = "RepairDust_big";
constexpr int32_t kMegaBridgeSignShiftX = 20;

// A track's duration in whole milliseconds.
int32_t megaBridgeTrackMs(N_Animation* track)
{
    // Rounds instead of cutting off, so a float just under a whole millisecond does not lose one:
    // a track of 1.25 s gives 1250. No track gives 0.
    return track ? static_cast<int32_t>(std::lround(track->CalcDuration() * 1000.0f)) : 0;
}

} // namespace

cMegaBridge::cMegaBridge() : randomState(static_cast<int32_t>(appGetTime())) {}

cMegaBridge::~cMegaBridge()
{
    delete nodeAnim;
}

bool cMegaBridge::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    animationDirectory.Set(iniGetString(file, section, "animationDirectory", ""));
    newAnim.Set(iniGetString(file, section, "newAnim", ""));
    delete nodeAnim;
    // trackNode points into the tree just deleted, so it is cleared before SetState can hand it to
    // the track switch as the old track.
    trackNode = nullptr;
    nodeAnim = megaBridgeLoadAnimation(animationDirectory.c_str(), newAnim.c_str());
    if (nodeAnim)
        nodeAnim->Instantiate(&randomState);
    CreateHandrail();
    return true;
}

void cMegaBridge::CreateHandrail()
{
    if (!gObjectFactory || !gMap || GetHandrail())
        return;
    cObject* made = gObjectFactory->Create("megabridgehandrail", "megabridgehandrail");
    auto* rail = dynamic_cast<cMegaBridgeHandrail*>(made);
    if (!rail) {
        // Reached when the factory made nothing or an object of another type; the map has not
        // taken it over yet, so it is disposed of here.
        mapDeleteObject(made);
        return;
    }
    rail->LoadDescription();
    gMap->AddObject(rail);
    rail->SetPosition(gPointF{x, y});
    // Each side keeps only the other's id and looks it up in the map on use, so neither holds a
    // pointer that could outlive its object.
    rail->ownerId = id;
    handrailId = rail->id;
    rail->RegisterInLists(gEventRegistry);
}

cMegaBridgeHandrail* cMegaBridge::GetHandrail() const
{
    return gMap && handrailId != -1 ? dynamic_cast<cMegaBridgeHandrail*>(gMap->FindById(handrailId))
                                    : nullptr;
}

void cMegaBridge::OnLevelLoaded()
{
    if (nodeAnim)
        nodeAnim->m_visible = 1;
    SetState(MegaBridgeState::Intact);
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
    supportsAmount = 1;
}

// Switches the track first, so that the animation is instantiated and the time restarted for the
// new look. The handrail follows and draws from the same randomState after the bridge. The
// rebuilding states leave operationKind as it was, so it still names the order just finished.
void cMegaBridge::SetState(MegaBridgeState n)
{
    trackNode = megaBridgeSwitchTrack(nodeAnim, trackNode, megaBridgeTrack(n));
    state = n;
    if (nodeAnim)
        nodeAnim->Instantiate(&randomState);
    time = 0.0f;
    if (cMegaBridgeHandrail* rail = GetHandrail())
        rail->SetState(n);
    switch (n) {
    case MegaBridgeState::Collapsed:
        operationKind = OperationKind::Repair;
        break;
    case MegaBridgeState::Rebuilding1:
    case MegaBridgeState::Rebuilding2:
    case MegaBridgeState::Rebuilding3:
        PlaySound(kMegaBridgeSound);
        break;
    case MegaBridgeState::WaitingUpgrade:
        // The bridge works with one support, slot 0, so the next work point is copied into that
        // slot instead of raising supportsAmount.
        supports[0] = supports[1];
        operationKind = OperationKind::Upgrade;
        break;
    case MegaBridgeState::WaitingUpgrade2:
        supports[0] = supports[2];
        operationKind = OperationKind::Upgrade2;
        break;
    case MegaBridgeState::Rebuilt:
        Close();
        // The obstacle is lifted before the completion is posted, so whoever handles the event
        // finds the path already free.
        SetObstacle(false);
        mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
        break;
    default:
        break;
    }
}

void cMegaBridge::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::GiantHitBridge, this);
}

void cMegaBridge::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type != GameEvent::GiantHitBridge)
        return;
    // The hit only arms the timer; Update makes the collapse 1000 ms later. A hit on a waiting or
    // rebuilt bridge shakes the map but leaves its state alone, because Update ignores the timer
    // there.
    stateTimer.SetPeriod(kMegaBridgeHitMs);
    stateTimer.Start(0);
    if (gMap)
        gMap->StartShake(true);
}

bool cMegaBridge::Update(int dt)
{
    cSubjectObject::Update(dt);
    if (stateTimer.Update(dt)) {
        if (state == MegaBridgeState::Intact) {
            SetState(MegaBridgeState::Collapsing);
            // Must follow SetState, which has just put the collapse track into trackNode; read
            // earlier, the duration would be that of the intact track.
            stateTimer.SetPeriod(megaBridgeTrackMs(trackNode));
            stateTimer.Start(0);
        } else if (state == MegaBridgeState::Collapsing || state == MegaBridgeState::Rebuilding1 ||
                   state == MegaBridgeState::Rebuilding2 || state == MegaBridgeState::Rebuilding3) {
            // From Collapsing or a rebuilding state this leads to a state that waits for an order
            // or is final, so the timer is not started again here.
            SetState(megaBridgeNextState(state));
        }
    }
    // The subject's own result is dropped; removal is asked for after the state change.
    return IsRemoved();
}

bool cMegaBridge::UpdateAnimation(int dt)
{
    time = megaBridgeAdvanceTrack(trackNode, time, dt);
    return cSubjectObject::UpdateAnimation(dt);
}

void cMegaBridge::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    const gPoint point = megaBridgeDrawPoint(*this, *context);
    if (nodeAnim && trackNode) {
        nodeAnim->Draw(time, static_cast<float>(point.x), static_cast<float>(point.y), 1.0f, 1.0f,
                       1.0f, 0.0f);
        // The highlight node is set after drawing: it shows from the next frame.
        char highlightName[128];
        // The highlight node is named after the track plus "H": State_Destructed looks for
        // State_DestructedH. A longer name is cut to the 127 characters that fit.
        std::snprintf(highlightName, sizeof highlightName, "%sH",
                      trackNode->m_name ? trackNode->m_name : "");
        // The highlight is shown only at full opacity; at any alpha below 255 the node is switched
        // off.
        if (N_Animation* highlight = nodeAnim->FindNode(highlightName))
            highlight->SetFlagTree(IsHighlighted() && context->alpha == 255 ? 1 : 0);
    }
    DrawSign(gPoint{point.x + kMegaBridgeSignShiftX, point.y});
}

void cMegaBridge::SetHighlight(bool on)
{
    cSubjectObject::SetHighlight(on);
    if (cMegaBridgeHandrail* rail = GetHandrail())
        rail->SetHighlight(on);
}

bool cMegaBridge::WaitsForOrder() const
{
    return state == MegaBridgeState::Collapsed || state == MegaBridgeState::WaitingUpgrade ||
           state == MegaBridgeState::WaitingUpgrade2;
}

bool cMegaBridge::OnMouseOver(gPoint point)
{
    return WaitsForOrder() && cSubjectObject::OnMouseOver(point);
}

bool cMegaBridge::IsOperable()
{
    return WaitsForOrder();
}

bool cMegaBridge::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    if (WaitsForOrder())
        return GetMissingResources(operationKind, cost, true);
    // With no order to give there is nothing to pay: the answer is true and cost is left
    // untouched.
    return true;
}

void cMegaBridge::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, nullptr, "#OBJECT_HINT_SPEND", nullptr);
}

const char* cMegaBridge::GetHint()
{
    return nullptr;
}

const char* cMegaBridge::GetBlockedHint()
{
    return economyStepBlockedHint(*this);
}

StartAnswer cMegaBridge::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // An Allowed answer to a question not asked by the player goes back as it is, so asking starts
    // no work and takes the path no further.
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    if (!WaitsForOrder())
        return StartAnswer::Refused;
    return economyStartStepOrder(*this, operationKind);
}

bool cMegaBridge::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    // One scaled time serves both the announced work and the dust, so the two run equally long.
    const int32_t workMs = operationTable.ScaledTime(operationKind);
    economyPostWorkStarted(*this, workMs);
    if (gMap)
        gMap->SpawnEffect(kMegaBridgeDust, layer + 1, workMs,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    return true;
}

bool cMegaBridge::OnOperationComplete()
{
    OnMouseOut(gPoint{});
    // The state moves before the subject completes the order: a finished repair takes Collapsed to
    // Rebuilding1, and IsOperable already answers false when the subject's part runs.
    SetState(megaBridgeNextState(state));
    // A missing track lasts 0 ms: the bridge moves on rather than wait for ever.
    stateTimer.SetPeriod(megaBridgeTrackMs(trackNode));
    stateTimer.Start(0);
    return cSubjectObject::OnOperationComplete();
}

} // namespace Map
