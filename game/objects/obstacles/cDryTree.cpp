// The dry tree: sawing, falling, the bump over its trunk and its branches.
#include "game/objects/obstacles/cDryTree.h"

#include "core/util/gameScreen.h"
#include "engine/graphics/grDraw.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/economyShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Takes a tree from standing through sawing and falling to lying, with the current animation slot
// marking the stage. TryStartOperation closes the tree to further orders and starts the repair,
// OnWorkerArrived begins the sawing, and OnOperationComplete begins the fall. UpdateAnimation
// waits for the falling slot to end and calls Fell, which frees the path, moves the bound box over
// the trunk and adds the branches. GetHeightOffsetAt turns that box into a bump, which DrawDebug
// plots.
constexpr const char* kDryTreeSoundsFile = "data/obstacles/sounds.ini";
constexpr int kDryTreeWalkAction = 2;
constexpr int kDryTreeReleaseMode = 2;
constexpr int kDryTreeFallingSlot = 2;
constexpr int kDryTreeLyingSlot = 3;
constexpr int32_t kDryTreeLyingXS = 75;
constexpr int32_t kDryTreeLyingYS = 30;
constexpr int32_t kDryTreeLyingY = 60;
constexpr int32_t kDryTreeLyingX = 75;
constexpr uint32_t kDryTreeDebugColour = 0xff0000ffu;
constexpr int kDryTreeDebugSegments = 16;

} // namespace

bool cDryTree::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    soundSet.Load(kDryTreeSoundsFile, subType.c_str());
    return true;
}

void cDryTree::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    // Set after the subject's loading step, so this is the value TryStartOperation later copies
    // into the operation.
    workAction = kDryTreeWorkAction;
}

float cDryTree::GetHeightOffsetAt(gPoint point)
{
    // The width test also guards the division below.
    if (sag == 0 || boundXS == 0)
        return 0.0f;
    const float cx = static_cast<float>(static_cast<int32_t>(x) + boundX);
    const float ax = cx - static_cast<float>(boundXS);
    // t runs from 0 at the box's left edge to 1 at its right. With sag 20, boundXS 75 and ax 100,
    // x = 175 gives t = 0.5 and a height of 10, while x = 130 gives t = 0.2 and 6.4.
    const float t = (static_cast<float>(point.x) - ax) / (2.0f * static_cast<float>(boundXS));
    return 2.0f * static_cast<float>(sag) * t * (1.0f - t);
}

bool cDryTree::UpdateAnimation(int dt)
{
    if (currentAnim != kDryTreeFallingSlot)
        return cSubjectObject::UpdateAnimation(dt);
    // The falling slot is stepped here so that its end can be caught. Fell changes the slot, so
    // the next call goes to the subject and the tree is felled once per fall.
    if (anims[kDryTreeFallingSlot].Update(dt))
        Fell();
    return IsRemoved();
}

bool cDryTree::Update(int dt)
{
    const bool answer = cSubjectObject::Update(dt);
    soundSet.Update(dt);
    return answer;
}

void cDryTree::Draw(const sDrawContext* context)
{
    if (mapContextUsable(context))
        cSubjectObject::Draw(context);
}

void cDryTree::CancelOperation()
{
    operation.Cancel();
    SetUnreachableSign(false);
    // Undoes the Close made when the order started; without it the tree would take no further
    // orders.
    closed = false;
}

void cDryTree::DrawDebug(const sDrawContext* context)
{
    cSubjectObject::DrawDebug(context);
    if (!mapContextUsable(context) || !(debugDraw & 1) || sag <= 0)
        return;
    const int px = gameSideOffset() + static_cast<int32_t>(x) + context->x;
    const int py = static_cast<int32_t>(y) + context->y;
    grDrawLine(px, py, px, py - sag, kDryTreeDebugColour);
    const int cx = static_cast<int32_t>(x) + boundX;
    const int cy = static_cast<int32_t>(y) + boundY;
    const int dx = gameSideOffset() + context->x;
    auto at = [&](int i) {
        // Multiplying before dividing keeps the points spread over the full width: with boundXS 75
        // the offsets are 9 at i = 1, 75 at i = 8 and 150 at i = 16, whereas dividing first would
        // end at 144. The height is taken in map coordinates, before the screen shift is added.
        const int wx = cx - boundXS + (2 * boundXS * i) / kDryTreeDebugSegments;
        const float h = GetHeightOffsetAt(gPoint{wx, cy});
        return gPoint{wx + dx, static_cast<int>(static_cast<float>(cy) - h) + context->y};
    };
    for (int i = 0; i < kDryTreeDebugSegments; ++i) {
        const gPoint p0 = at(i);
        const gPoint p1 = at(i + 1);
        grDrawLine(p0.x, p0.y, p1.x, p1.y, kDryTreeDebugColour);
    }
}

bool cDryTree::OnMouseOver(gPoint point)
{
    return standing && cSubjectObject::OnMouseOver(point);
}

bool cDryTree::IsOperable()
{
    return standing;
}

bool cDryTree::IsActive()
{
    return standing;
}

bool cDryTree::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::Repair, cost, true);
}

void cDryTree::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleSpendHintKeys(title, spend, get);
}

const char* cDryTree::GetHint()
{
    return nullptr;
}

const char* cDryTree::GetBlockedHint()
{
    const char* hint = cSubjectObject::GetBlockedHint();
    // The subject's own hint wins; the repair text only fills in when that is null or empty.
    if ((!hint || !*hint) && operation.state == Game::OperationState::Working)
        return "#OBJECT_HINT_REPAIR";
    return hint;
}

StartAnswer cDryTree::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // Only an allowed order from the player goes on to start work. Other callers get the subject's
    // answer unchanged.
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    if (!gResourceStore || !CanAfford(OperationKind::Repair))
        return StartAnswer::Refused;
    // Closed only after every refusal has been ruled out, so a refused order leaves the tree open.
    // The operation's actions are then filled in before StartOperation uses them.
    Close();
    operation.walkAction = kDryTreeWalkAction;
    operation.workAction = workAction;
    operation.releaseMode = kDryTreeReleaseMode;
    StartOperation(OperationKind::Repair);
    return StartAnswer::Started;
}

bool cDryTree::OnWorkerArrived(int32_t personId)
{
    const bool answer = cSubjectObject::OnWorkerArrived(personId);
    // The event, the sawing slot and the sound share this scaled time, so they run alongside each
    // other.
    const int32_t workMs = operationTable.ScaledTime(OperationKind::Repair);
    economyPostWorkStarted(*this, workMs);
    // The sawing slot's frames span the work time.
    anims[1].SetPeriod(workMs);
    SetAnimation(1, false);
    soundSet.Play(0, static_cast<int32_t>(x), workMs, 1.0f);
    return answer;
}

bool cDryTree::OnOperationComplete()
{
    // The work is over but the path is still blocked: ObjectCompleted is posted from Fell, once
    // the fall has played.
    SetAnimation(kDryTreeFallingSlot, false);
    soundSet.Play(1, static_cast<int32_t>(x), 0, 1.0f);
    return cSubjectObject::OnOperationComplete();
}

void cDryTree::Fell()
{
    SetAnimation(kDryTreeLyingSlot, false);
    mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
    if (HasFlag(OBJECT_OBSTACLE))
        SetObstacle(false);
    // The standing flag is not changed here, so the cleared click flag and the Close below are
    // what end the tree's use as a target.
    SetFlag(OBJECT_CLICKABLE, false);
    Close();
    boundXS = kDryTreeLyingXS;
    boundYS = kDryTreeLyingYS;
    boundY = kDryTreeLyingY;
    // The offset equals the half width, so the box starts at the tree's x and reaches 150 pixels
    // to the right, or to the left when mirrored.
    boundX = isFlipX ? -kDryTreeLyingX : kDryTreeLyingX;
    // Without a map the tree still ends up lying; only the branches are left out.
    if (!gMap)
        return;
    // A missing section leaves the object's defaults.
    auto* branches = new cObject();
    branches->LoadFromIni(kDryTreeBranchesFile, "branches");
    // Set after loading, so the tree's position and mirroring win over anything the section gives.
    branches->SetPosition(gPointF{x, y});
    branches->SetFlipX(isFlipX);
    gMap->AddObject(branches);
}

} // namespace Map
