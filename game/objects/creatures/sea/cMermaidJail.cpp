// The mermaid jail: idle, opened, the rise and the mermaid's freedom.
#include "game/objects/creatures/sea/cMermaidJail.h"

#include "core/util/Random.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Map {

namespace {

// Takes a jailed mermaid through stages that run one way, from closed to free. An accepted arrival
// starts openDelay, whose end in Update calls Open; from there stageTimer ends each stage, and for
// the rise it is started by position instead of on entry. New repair orders pass OrderAllowed
// while the jail is closed, and the freeing is announced by an event when the last stage is
// reached.
constexpr int32_t kJailIdleMinMs = 10000;
constexpr int32_t kJailIdleMaxMs = 20000;
constexpr int32_t kJailSurfaceDelayMs = 10;
constexpr float kJailRisePerMs = 0.01f;
constexpr int kJailIdleActionSlot = 5;

} // namespace

bool cMermaidJail::LoadFromIni(const char* file, const char* section)
{
    if (!cSeaQuestSubject::LoadFromIni(file, section))
        return false;
    soundSet.Load(kSeaQuestSoundsFile, "mermaidjail");
    return true;
}

void cMermaidJail::OnLevelLoaded()
{
    cSeaQuestSubject::OnLevelLoaded();
    SetAnimation(0, false);
    obstacleRunTimer(idleTimer, Random::getPeriod(kJailIdleMinMs, kJailIdleMaxMs, false));
    // Fixed once at load, because the rise changes y and a sum made later would move the target
    // along with her. Needs a second support point in the level data.
    targetX = static_cast<int32_t>(x) + supports[1].x;
    targetY = static_cast<int32_t>(y) + supports[1].y;
}

bool cMermaidJail::Update(int dt)
{
    soundSet.Update(dt);
    // Tested before the idle cycle: Open leaves JAIL_CLOSED, so an idle timer that ends in the
    // same update cannot replace the opening slot.
    if (openDelay.Update(dt))
        Open();
    if (stage == JAIL_CLOSED && idleTimer.Update(dt)) {
        if (currentAnim == 0) {
            SetAnimation(kJailIdleActionSlot, false);
            obstacleRunTimer(idleTimer, creatureSlotLength(*this, kJailIdleActionSlot));
        } else {
            SetAnimation(0, false);
            obstacleRunTimer(idleTimer, Random::getPeriod(kJailIdleMinMs, kJailIdleMaxMs, false));
        }
    }
    if (stage == JAIL_SWIMMING_UP) {
        if (y > static_cast<float>(targetY)) {
            // Smaller y is higher up. With a positive y the outer truncation turns a part step
            // into a whole one: y 900 and dt 16 give 899.84, so she moves to 899.
            const float risen = std::trunc(std::trunc(y) - static_cast<float>(dt) * kJailRisePerMs);
            SetPositionInt(gPoint{static_cast<int32_t>(x), static_cast<int32_t>(risen)});
        }
        // Tested after the move, so the update that reaches the target also starts the timer. If
        // the target is not above her, this happens on the first pass.
        if (y <= static_cast<float>(targetY))
            obstacleRunTimer(stageTimer, kJailSurfaceDelayMs);
    }
    if (stageTimer.Update(dt)) {
        // The else-if chain lets one expiry advance one stage. Entering the swim starts no timer,
        // since its length depends on the distance.
        if (stage == JAIL_OPENING) {
            stage = JAIL_SWIMMING_UP;
            SetAnimation(2, false);
            PlaySound("MermaidFree");
        } else if (stage == JAIL_SWIMMING_UP) {
            stage = JAIL_SURFACING;
            SetAnimation(3, false);
            obstacleRunTimer(stageTimer, creatureSlotLength(*this, 3));
        } else if (stage == JAIL_SURFACING) {
            stage = JAIL_FREE;
            SetAnimation(4, false);
            obstaclePostNamedEvent(GameEvent::JailedMermaidFreed, *this);
        }
    }
    return cSeaQuestSubject::Update(dt);
}

bool cMermaidJail::OnWorkerArrived(int32_t personId)
{
    if (!cSeaQuestSubject::OnWorkerArrived(personId))
        return false;
    soundSet.Play(0, static_cast<int32_t>(x), 0, 1.0f);
    // The stage stays closed until this delay ends, so the idle cycle may still change slots
    // meanwhile.
    obstacleRunTimer(openDelay, kSeaQuestOpenDelayMs);
    return true;
}

bool cMermaidJail::OrderAllowed() const
{
    return stage == JAIL_CLOSED;
}

void cMermaidJail::Open()
{
    Close();
    stage = JAIL_OPENING;
    PlayOpening(stageTimer);
    obstaclePostNamedEvent(GameEvent::ObjectCompleted, *this);
}

} // namespace Map
