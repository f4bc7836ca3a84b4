// The unfaced: its three kinds of deeds and its spell.
#include "game/objects/creatures/errands/cUnfaced.h"

#include "engine/base/strText.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

constexpr const char* kUnfacedSoundsFile = "data/obstacles/sounds.ini";
constexpr const char* kUnfacedChildScript = "data/bonus/icons.ini";

} // namespace

cUnfaced::cUnfaced()
{
    // Stopped until CastSpell runs it, so Update does not switch to the after-spell slot before a
    // spell was cast.
    spellTimer.Stop();
}

bool cUnfaced::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    // Reached just after the subject has loaded; CastSpell plays entry 0 of this set.
    sounds.Load(kUnfacedSoundsFile, "Unfaced");
    SetAnimation(UNFACED_SLOT_WAITING, false);
    return true;
}

void cUnfaced::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    SetAnimation(UNFACED_SLOT_WAITING, false);
}

void cUnfaced::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    // Without a registry the base still gets its call and the three deed subscriptions are
    // skipped.
    if (!registry)
        return;
    registry->Subscribe(GameEvent::MaskBroken, this);
    registry->Subscribe(GameEvent::HydraDefeated, this);
    registry->Subscribe(GameEvent::FireTorchOut, this);
}

// Each kind has its own counter, and a kind below its threshold returns before anything is posted.
// With three hydras needed, the first two leave the count at 1 and 2; the third makes it 3, posts
// both events and goes on to CastSpell.
void cUnfaced::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type == GameEvent::MaskBroken) {
        if (++masks < kUnfacedMasksNeeded)
            return;
        obstaclePostNamedEvent(GameEvent::SoulFreed, *this);
    } else if (event.type == GameEvent::HydraDefeated) {
        if (++hydras < kUnfacedHydrasNeeded)
            return;
        obstaclePostNamedEvent(GameEvent::UnfacedGotMasks, *this);
        obstaclePostNamedEvent(GameEvent::SoulFreed, *this);
    } else if (event.type == GameEvent::FireTorchOut) {
        if (++torches < kUnfacedTorchesNeeded)
            return;
        obstaclePostNamedEvent(GameEvent::SoulFreed, *this);
        obstaclePostNamedEvent(GameEvent::UnfacedAsksMasks, *this);
    } else {
        // Other events leave here, so CastSpell below is reached by a completed kind alone.
        return;
    }
    CastSpell();
}

void cUnfaced::CastSpell()
{
    SetAnimation(UNFACED_SLOT_SPELL, false);
    // The timer lasts as long as the spell slot, so Update changes to the after-spell slot when
    // the animation ends; another cast during it starts both again.
    obstacleRunTimer(spellTimer, creatureSlotLength(*this, UNFACED_SLOT_SPELL));
    if (gMap)
        gMap->SpawnEffect("UnfacedSpell", layer + 1, -1,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    sounds.Play(0, static_cast<int32_t>(x), 0, 1.0f);
}

bool cUnfaced::Update(int dt)
{
    if (spellTimer.Update(dt))
        SetAnimation(UNFACED_SLOT_AFTER, false);
    return cSubjectObject::Update(dt);
}

bool cUnfaced::OnClick(bool byPlayer)
{
    // Calls the plain object's handler directly, passing over the subject's own click handling.
    return cObject::OnClick(byPlayer);
}

void cUnfaced::GetChildScriptIni(char* out, int size)
{
    strCopyWholeChars(out, kUnfacedChildScript, size);
}

bool cUnfaced::IsOperable()
{
    return true;
}

bool cUnfaced::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return creatureKindCost(*this, OperationKind::Repair, cost);
}

void cUnfaced::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, nullptr, "#OBJECT_HINT_SPEND", nullptr);
}

const char* cUnfaced::GetHint()
{
    return nullptr;
}

} // namespace Map
