// The chained deer: the chains broken by falling rocks, the berry order and the uncharming.
#include "game/objects/creatures/errands/cAutumnChains.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "engine/base/strText.h"
#include "game/fx/fxObjectDraw.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEvent.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Moves each chain through holding, breaking, fading and gone on rock events, and frees the deer
// once both are gone. From then on a player's order, the worker's arrival and the order's
// completion carry the deer through eating and uncharming to its final slot. One mainTimer times
// all of the deer's own slots, and OnMainTimer reads currentAnim to decide what comes next, so a
// slot and its timer have to be set together. Draw changes none of this; it picks layers from
// chainState, gesture and currentAnim.
constexpr const char* kChainsChildScript = "data/obstacles/icons.ini";
constexpr const char* kChainsDeerEffect = "ChainsDeerEffect";
constexpr const char* kChainsGirlEffect = "ChainsGirlAppear";
constexpr const char* kChainsSunEffect = "SunShine";
constexpr const char* kChainsBag = "berry";
constexpr int kChainsWalkAction = 3;
constexpr int kChainsWorkAction = 8;
constexpr int kChainsReleaseMode = 1;
constexpr int kChainsFogA = 2000;
constexpr int kChainsFogB = 50;

int chainsBreakSlot(int chain)
{
    return chain == kChainLeft ? CHAINS_SLOT_LEFT_BREAK : CHAINS_SLOT_RIGHT_BREAK;
}

// The value loses its fraction and is then held within 0..255: 254.9 gives 254, and -3.0 gives 0.
int32_t chainsTweenAlpha(const Core::cTimedValue& tween)
{
    const int32_t value = static_cast<int32_t>(tween.current);
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

} // namespace

cAutumnChains::cAutumnChains()
{
    // Clicks stay off until UpdateChain finds both chains gone.
    SetFlag(OBJECT_CLICKABLE, false);
}

void cAutumnChains::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type != GameEvent::AutumnRockBroken)
        return;
    // The rock's side is judged against the deer's x: with the deer at 400, a rock at 300 breaks
    // the left chain, and one at exactly 400 breaks the right.
    BreakChain(static_cast<float>(event.x) < x ? kChainLeft : kChainRight);
}

void cAutumnChains::BreakChain(int chain)
{
    if (chainState[chain] != ChainState::Holding)
        return; // a chain breaks once
    chainState[chain] = ChainState::Breaking;
    const int slot = chainsBreakSlot(chain);
    const int32_t length = creatureSlotLength(*this, slot);
    // While the chain is breaking this tween serves only as a clock, since Draw shows that stage
    // at full alpha. Its end tells UpdateChain to begin the real fade.
    chainAlpha[chain].Setup(length, 255.0f, 0.0f);
    chainAlpha[chain].Restart();
    anims[slot].Start(0);
    // The deer idles through the whole break and some idle loops more: a break of 800 ms, an idle
    // slot of 1000 ms and a draw of 2 give 2800 ms.
    obstacleRunTimer(mainTimer, length + Random::getPeriod(1, 4, false) *
                                             creatureSlotLength(*this, CHAINS_SLOT_IDLE));
    SetAnimation(CHAINS_SLOT_IDLE, false);
    // A gesture under way is cut short. Clearing the flag with the slot puts a right chain that
    // still holds back on its still layers, and makes the next timer end start a gesture.
    gesture = false;
}

void cAutumnChains::OnLevelLoaded()
{
    SetAnimation(CHAINS_SLOT_IDLE, false);
    obstacleRunTimer(mainTimer, Random::getPeriod(1, 4, false) *
                                    creatureSlotLength(*this, CHAINS_SLOT_IDLE));
    // The old effect is deleted first, because the next assignment overwrites the pointer to it.
    if (effects[0])
        effects[0]->Delete();
    effects[0] = new FxManager::cSimplePyro(kChainsDeerEffect);
    StartEffect(0);
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
}

bool cAutumnChains::UpdateAnimation(int dt)
{
    // The chain layers play in slots beside the current one, so they are advanced by hand below.
    // Only the subject's own result is returned.
    const bool fired = cSubjectObject::UpdateAnimation(dt);
    if (chainState[kChainRight] == ChainState::Holding && gesture) {
        anims[CHAINS_SLOT_RIGHT_BACK_GESTURE].Update(dt);
        anims[CHAINS_SLOT_RIGHT_FRONT_GESTURE].Update(dt);
    }
    for (int chain : {kChainRight, kChainLeft}) {
        if (chainState[chain] != ChainState::Breaking)
            continue;
        Core::cAnimationPlayer& breaking = anims[chainsBreakSlot(chain)];
        // A break animation that has run out starts again, so it loops for as long as the chain is
        // breaking. Once the chain is fading it is no longer advanced, and the frame it stopped on
        // fades away.
        if (breaking.Update(dt) && breaking.timer.IsStopped())
            breaking.Start(0);
    }
    return fired;
}

// The same tween runs twice, once for the break and once for the fade. With a break slot of 800 ms
// the chain is gone after about 2800 ms.
void cAutumnChains::UpdateChain(int chain, int dt)
{
    if (chainState[chain] != ChainState::Breaking && chainState[chain] != ChainState::Fading)
        return;
    if (!chainAlpha[chain].UpdateOnce(dt))
        return;
    if (chainState[chain] == ChainState::Breaking) {
        chainAlpha[chain].Setup(kChainsFadeMs, 255.0f, 0.0f);
        chainAlpha[chain].Restart();
        chainState[chain] = ChainState::Fading;
        return;
    }
    chainState[chain] = ChainState::Gone;
    // The index 1 - chain is the other chain, so whichever goes last frees the deer. If both end
    // in one update, the left finds the right still fading, and the right then finds the left
    // gone.
    if (chainState[1 - chain] == ChainState::Gone) {
        SetFlag(OBJECT_CLICKABLE, true);
        state = ChainsState::Free;
    }
}

bool cAutumnChains::Update(int dt)
{
    UpdateChain(kChainLeft, dt);
    UpdateChain(kChainRight, dt);
    if (mainTimer.Update(dt))
        OnMainTimer();
    return cSubjectObject::Update(dt);
}

void cAutumnChains::OnMainTimer()
{
    // Eating and the final slot start no timer. Eating lasts until OnOperationComplete changes the
    // slot, and the final slot stays.
    switch (currentAnim) {
    case CHAINS_SLOT_EAT_START:
        SetAnimation(CHAINS_SLOT_EATING, false);
        return;
    case CHAINS_SLOT_UNCHARMING:
        Uncharm();
        return;
    case CHAINS_SLOT_UNCHARMED:
        SetAnimation(CHAINS_SLOT_FINAL, false);
        return;
    default:
        break;
    }
    // Without an errand slot running, the deer alternates between a random number of idle loops
    // and a single gesture.
    if (gesture) {
        SetAnimation(CHAINS_SLOT_IDLE, false);
        obstacleRunTimer(mainTimer, creatureSlotLength(*this, CHAINS_SLOT_IDLE) *
                                        Random::getPeriod(1, 4, false));
        gesture = false;
        return;
    }
    SetAnimation(CHAINS_SLOT_GESTURE, false);
    // Both gesture layers start from 0 together with the deer's gesture, so that chain and deer
    // move in step. The left chain has no gesture slots and keeps its still layers.
    if (chainState[kChainRight] == ChainState::Holding) {
        anims[CHAINS_SLOT_RIGHT_BACK_GESTURE].Start(0);
        anims[CHAINS_SLOT_RIGHT_FRONT_GESTURE].Start(0);
    }
    obstacleRunTimer(mainTimer, creatureSlotLength(*this, CHAINS_SLOT_GESTURE));
    gesture = true;
}

void cAutumnChains::Uncharm()
{
    StopEffect(0);
    const gPoint at{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    if (gMap)
        gMap->SpawnEffect(kChainsGirlEffect, layer + 1, 0, at);
    SetAnimation(CHAINS_SLOT_UNCHARMED, false);
    obstacleRunTimer(mainTimer, creatureSlotLength(*this, CHAINS_SLOT_UNCHARMED));
    PlaySound("AutumnUncharmed");
    if (gMap)
        gMap->SpawnEffect(kChainsSunEffect, kChainsSunLayer, 0, at);
    OpenFogArea(kChainsFogA, kChainsFogB);
    state = ChainsState::Uncharmed;
    gamePostEvent(GameEvent::ChainedDeerStep);
}

// The context is copied so that a fading layer does not change the alpha of the layers after it.
// An alpha below 255 replaces the context's own and is not multiplied with it; 255 leaves the
// context's value, say 128, in force.
void cAutumnChains::DrawLayer(const sDrawContext& context, int slot, int32_t alpha)
{
    sDrawContext layerContext = context;
    if (alpha != 255)
        layerContext.alpha = alpha;
    DrawFrame(&layerContext, &anims[slot], animDeltas[slot].x, animDeltas[slot].y);
}

void cAutumnChains::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    // Drawing order is depth: the break animations lie behind the deer, the remaining chain layers
    // in front. A breaking chain loses its back layer at once but keeps the front one, which later
    // fades with the same alpha as the break frame.
    for (int chain : {kChainLeft, kChainRight}) {
        if (chainState[chain] == ChainState::Breaking)
            DrawLayer(*context, chainsBreakSlot(chain), 255);
        else if (chainState[chain] == ChainState::Fading)
            DrawLayer(*context, chainsBreakSlot(chain), chainsTweenAlpha(chainAlpha[chain]));
    }
    // DrawLayer indexes the slot arrays without a check, so the range is tested here.
    if (currentAnim >= 0 && currentAnim < kObjectAnimSlots)
        DrawLayer(*context, currentAnim, 255);
    const ChainState left = chainState[kChainLeft];
    if (left == ChainState::Holding)
        DrawLayer(*context, CHAINS_SLOT_LEFT_BACK, 255);
    if (left == ChainState::Holding || left == ChainState::Breaking)
        DrawLayer(*context, CHAINS_SLOT_LEFT_FRONT, 255);
    else if (left == ChainState::Fading)
        DrawLayer(*context, CHAINS_SLOT_LEFT_FRONT, chainsTweenAlpha(chainAlpha[kChainLeft]));
    const ChainState right = chainState[kChainRight];
    if (right == ChainState::Holding) {
        DrawLayer(*context, gesture ? CHAINS_SLOT_RIGHT_BACK_GESTURE : CHAINS_SLOT_RIGHT_BACK, 255);
        DrawLayer(*context, gesture ? CHAINS_SLOT_RIGHT_FRONT_GESTURE : CHAINS_SLOT_RIGHT_FRONT,
                  255);
    } else if (right == ChainState::Breaking) {
        DrawLayer(*context, CHAINS_SLOT_RIGHT_FRONT, 255);
    } else if (right == ChainState::Fading) {
        DrawLayer(*context, CHAINS_SLOT_RIGHT_FRONT, chainsTweenAlpha(chainAlpha[kChainRight]));
    }
    DrawSign(gPoint{static_cast<int32_t>(x) + gameSideOffset() + context->x + boundX,
                    static_cast<int32_t>(y) + context->y + boundY});
    fxRenderAtScreenPoint(effects[0], *context);
    fxRenderAtScreenPoint(effects[1], *context);
}

void cAutumnChains::RequestWorkers()
{
    cSubjectObject::RequestWorkers();
    if (state == ChainsState::Free)
        operation.NotifyWorkers(mapNameId(kChainsBag));
}

void cAutumnChains::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    // Without this subscription no rock would reach OnEvent, and the chains would hold for good.
    if (registry)
        registry->Subscribe(GameEvent::AutumnRockBroken, this);
}

void cAutumnChains::GetChildScriptIni(char* out, int size)
{
    strCopyWholeChars(out, kChainsChildScript, size);
}

bool cAutumnChains::WantsWorkerFromHome()
{
    return true;
}

bool cAutumnChains::IsOperable()
{
    return state == ChainsState::Free;
}

bool cAutumnChains::GetOperationCost(Game::cResources*, Game::cResources* cost,
                                     Game::cResources*)
{
    return GetMissingResources(OperationKind::Repair, cost, true);
}

bool cAutumnChains::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    SetAnimation(CHAINS_SLOT_EAT_START, false);
    obstacleRunTimer(mainTimer, creatureSlotLength(*this, CHAINS_SLOT_EAT_START));
    // The state leaves Free at the arrival and not at the end of the spell, so IsOperable is
    // already false while the deer eats.
    state = ChainsState::Uncharmed;
    PlaySound("DeerEats");
    return true;
}

bool cAutumnChains::OnOperationComplete()
{
    // This ends the open-ended eating slot; when the timer runs out in this slot, OnMainTimer
    // calls Uncharm.
    SetAnimation(CHAINS_SLOT_UNCHARMING, false);
    obstacleRunTimer(mainTimer, creatureSlotLength(*this, CHAINS_SLOT_UNCHARMING));
    return true;
}

StartAnswer cAutumnChains::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // The subject's answer goes back unchanged unless every condition holds, so Allowed can come
    // back with no order started, for instance when byPlayer is false.
    if (answer != StartAnswer::Allowed || !byPlayer || state != ChainsState::Free ||
        !CanAfford(OperationKind::Repair))
        return answer;
    operation.walkAction = kChainsWalkAction;
    operation.workAction = kChainsWorkAction;
    operation.releaseMode = kChainsReleaseMode;
    StartOperation(OperationKind::Repair);
    return StartAnswer::Started;
}

} // namespace Map
