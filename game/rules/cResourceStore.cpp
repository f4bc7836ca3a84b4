// The level's resource store.
#include "game/rules/cResourceStore.h"

#include "core/util/debugSwitches.h"
#include "game/rules/cBalance.h"
#include "game/rules/cEventRegistry.h"

// Keeps the level's amounts within their caps and announces each change. AddAmounts and
// SetExtraCapacity go through Add and so share its capping and events, while Spend lowers the
// amounts itself. Both Add and Spend store the new amount before they post, so code reading the
// store during a post finds the updated value.
Game::cResourceStore* gResourceStore = nullptr;

namespace {

constexpr int32_t kManyResourcesAmount = 500;

bool manyResources()
{
    return gameDebugSwitch(DebugSwitch::Game_Many_Resources) != 0;
}

} // namespace

namespace Game {

int32_t cResourceStore::Cap(int kind) const
{
    if (!gBalance)
        return -1;
    // With a balance cap of 20 and 10 extra, Food may reach 30 while Worker stays at 20.
    return gBalance->caps[kind] + (kind == ResourceKind::Worker ? 0 : extraCapacity);
}

void cResourceStore::Add(int kind, int32_t amount, int32_t gathered, gPoint point)
{
    int32_t& held = amounts[kind];
    held += amount;
    if (gBalance) {
        const int32_t cap = Cap(kind);
        if (held > cap)
            held = cap;
        if (kind != ResourceKind::Worker) {
            int atCap = 0;
            for (int k = ResourceKind::Food; k <= ResourceKind::Gold; ++k) {
                // Tests all three kinds, not just the one added to, so a kind that was already
                // full is announced again.
                if (amounts[k] != Cap(k))
                    continue;
                ++atCap;
                gamePostEvent(GameEvent::ResourceAtCap, [k](cEvent& e) { e.resourceKind = k; });
            }
            if (atCap == 3)
                gamePostEvent(GameEvent::AllResourcesAtCap,
                              [this](cEvent& e) { e.param0 = extraCapacity; });
        }
    }
    gamePostEvent(GameEvent::ResourcesChanged);
    gamePostEvent(GameEvent::ResourcesAdded, [&](cEvent& e) {
        e.resourceKind = kind;
        // Holding 18 under a cap of 20 and adding 5 leaves 20, yet the event reports 5.
        e.amount = amount;
        e.param0 = gathered;
        e.x = point.x;
        e.y = point.y;
    });
}

void cResourceStore::AddAmounts(const cResources& set, gPoint point)
{
    for (int kind = 0; kind < kResourceKinds; ++kind)
        if (set.amounts[kind] >= 1)
            Add(kind, set.amounts[kind], 0, point);
}

void cResourceStore::Spend(const cResources& set)
{
    if (manyResources())
        return;
    for (int kind = 0; kind < kResourceKinds; ++kind) {
        const int32_t spent = set.amounts[kind];
        if (spent < 1)
            continue;
        // A shortage is not refused: holding 3 and spending 5 leaves 0 and reports 5.
        amounts.amounts[kind] -= spent;
        if (amounts.amounts[kind] < 0)
            amounts.amounts[kind] = 0;
        gamePostEvent(GameEvent::ResourcesChanged);
        gamePostEvent(GameEvent::ResourcesSpent, [kind, spent](cEvent& e) {
            e.resourceKind = kind;
            e.amount = spent;
            e.param0 = 1;
        });
    }
}

void cResourceStore::SetExtraCapacity(int32_t amount)
{
    // Must precede the additions, because Add clamps against caps that include this value.
    extraCapacity = amount;
    if (!manyResources())
        return;
    for (int kind = ResourceKind::Food; kind <= ResourceKind::Gold; ++kind)
        Add(kind, kManyResourcesAmount, 0);
}

} // namespace Game
