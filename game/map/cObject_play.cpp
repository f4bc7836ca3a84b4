// The map object base: animation slots, the highlight pulse, the removal fade and joining the
// level.
#include "game/map/cObject.h"

#include "core/util/Random.h"
#include "game/map/cMap.h"
#include "game/rules/cEventRegistry.h"

namespace Map {

void cObject::SetAnimation(int slot, bool randomPhase)
{
    currentAnim = slot;
    Core::cAnimationPlayer& player = CurrentPlayer();
    // A decorative phase: drawn from the silent stream, so the game stream does not move.
    const int32_t phase = randomPhase ? Random::get(player.timer.period, true) : 0;
    player.Start(phase);
}

bool cObject::UpdateAnimation(int dt)
{
    const bool fired = CurrentPlayer().Update(dt);
    if (HasFlag(OBJECT_HIGHLIGHTED)) {
        const float value = highlightPulse.GetValue();
        overlayColor = gColor(static_cast<int>(100 * value), static_cast<int>(100 * value),
                              static_cast<int>(50 * value), 50);
        if (highlightPulse.Update(dt)) {
            SetFlag(OBJECT_HIGHLIGHTED, false);
            overlayColor = gColor(kObjectOverlayColor);
        }
    }
    return fired;
}

void cObject::SetHighlight(bool on)
{
    SetFlag(OBJECT_HIGHLIGHTED, on);
    if (!on)
        return;
    highlightPulse.Setup(1000, 0.0f, 1.0f, 3, 0);
    highlightPulse.Restart();
}

bool cObject::Update(int dt)
{
    if (fading && fadeTimer.Update(dt))
        Remove();
    return IsRemoved();
}

void cObject::OnEvent(const Game::cEvent& event)
{
    if (event.type != GameEvent::ObjectCompleted && event.type != GameEvent::ObjectGathered &&
        event.type != GameEvent::DrivenAway)
        return;
    if (fading)
        return;
    // An empty remove-block name matches nothing (a nameless event would fade every object).
    const int32_t first = mapNameId(removeBlockName.c_str());
    const int32_t second = mapNameId(removeBlockName2.c_str());
    if ((first != 0 && event.nameId == first) || (second != 0 && event.nameId == second)) {
        fading = true;
        fadeTimer.SetPeriod(kRemoveFadeMs);
        fadeTimer.Start(0);
    }
}

void cObject::OnLevelLoaded()
{
    if (parentTag != 0 && parentTag != nameId && gMap) {
        if (const cObject* parent = gMap->FindByNameHash(parentTag))
            parentId = parent->id;
    }
    if ((removeBlockName.Length() > 0 || removeBlockName2.Length() > 0) && gEventRegistry) {
        gEventRegistry->Subscribe(GameEvent::DrivenAway, this);
        gEventRegistry->Subscribe(GameEvent::ObjectCompleted, this);
        gEventRegistry->Subscribe(GameEvent::ObjectGathered, this);
    }
}

} // namespace Map
